/*
 * Holds the one reader place that the Place functions write.
 */
#include "app/reader_place.h"

ReaderPlace TheReaderPlace;
