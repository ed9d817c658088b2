#include "common/download_page.h"

// A native program has no resources: it names the default page.
DownloadPage ownDownloadPage() {
  return {PELLWORTH_DEFAULT_DOWNLOAD_PAGE, sizeof(PELLWORTH_DEFAULT_DOWNLOAD_PAGE) - 1};
}
