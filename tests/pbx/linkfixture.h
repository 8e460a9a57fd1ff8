#include "../common/linkfixture.h"
