// CPU use of a browser, counted from /proc: the ticks (user + system) of
// every process below this Node.js process, which started the browser (and
// for WebKit its driver and X server), over a span of wall time. Shared by
// the idle check of the engines test and the page's idle benchmark.
import fs from 'node:fs';

const TICKS_PER_SECOND = 100;  // USER_HZ on Linux

// CPU ticks of all descendants of `root`, by pid.
function processTicks(root) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // gone meanwhile
    }
    // The command name may hold spaces: the fields follow its ')'.
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  const result = new Map();
  for (const [pid, tick] of ticks) {
    for (let p = parents.get(pid) ?? 0; p > 1; p = parents.get(p) ?? 0) {
      if (p === root) {
        result.set(pid, tick);
        break;
      }
    }
  }
  return result;
}

// Share of one core that the processes below this one used over SECONDS.
export async function cpuShare(seconds) {
  const before = processTicks(process.pid);
  const start = process.hrtime.bigint();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = processTicks(process.pid);
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let used = 0;
  for (const [pid, tick] of after) used += tick - (before.get(pid) ?? 0);
  return used / TICKS_PER_SECOND / elapsed;
}
