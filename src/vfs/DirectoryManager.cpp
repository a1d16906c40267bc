#include "vfs/DirectoryManager.h"
