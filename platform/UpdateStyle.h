#pragma once

namespace cw {

// How a build takes a newer version that the product site offers.
enum class UpdateStyle {
    // Download the installer, check its signature, start it and end the program (the Windows way).
    Installer,
    // Tell the user which version exists and open the download page; the package manager installs
    // it (the Linux way). The program goes on.
    Notice,
};

// The way of this platform's build.
UpdateStyle platformUpdateStyle();

}  // namespace cw
