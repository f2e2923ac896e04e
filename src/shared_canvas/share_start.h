#pragma once
#include <memory>
#include <optional>
#include <string>

#include "shared_canvas/share_request.h"
#include "shared_canvas/shared_canvas.h"
#include "state/context.h"

namespace kolbrix {

// --join: joins the request's server; --share: runs a server on the request's file in this
// process and joins it over the loopback. The client starts at once; the page a SharedCanvas
// made with the link shares becomes the server's canvas once it comes. Nothing, with the
// reason in `error`, when the address is not a WebSocket one or the server cannot start.
std::optional<SharedLink> OpenSharedLink(Context& ctx, const ShareRequest& request,
                                         std::string& error);

// The server's options for --serve and --share: the listening address, the file, the password
// and the most users. False, with the reason in `error`, when the address is not [ADDRESS:]PORT.
bool ServerOptionsFor(const ShareRequest& request, ServerOptions& options, std::string& error);

// What is wrong with the request's address (--join's URL, the [ADDRESS:]PORT of --serve and
// --share), checked before any screen opens; nothing when it is fine.
std::optional<std::string> ProblemWithAddress(const ShareRequest& request);

// --serve: the server with no screen until a signal ends it; the exit status.
int RunServeMode(const ShareRequest& request);

// The password of --serve and --share, before any screen is opened: asked on the terminal for
// --password without a text, else KOLBRIX_PASSWORD's when it is set. False when it was to be
// asked and could not be (no terminal) or nothing was typed.
bool ResolveServerPassword(ShareRequest& request);

}  // namespace kolbrix
