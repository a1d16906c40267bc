#include "vfs/FileManager.h"
#include "vfs/DiskPathResolver.h"
