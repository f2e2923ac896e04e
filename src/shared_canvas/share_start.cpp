/*
 * Turns a ShareRequest into a server with no screen or into a link the editor can draw through.
 * Both ways of running a server, and the early address check, go through ServerOptionsFor, so they
 * judge an address alike. ResolveServerPassword writes the password into the request and must run
 * before the options are built from it. Failures come back as text in `error`, except in
 * RunServeMode, which prints them itself.
 */
#include "shared_canvas/share_start.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "net/password_prompt.h"

namespace kolbrix {

namespace {

constexpr char kPasswordVariable[] = "KOLBRIX_PASSWORD";

// The address a client of this process reaches a server on: a server listening on every
// address is there on the loopback too.
std::string ClientAddressOf(const std::string& address) {
  if (address == "0.0.0.0" || address.empty()) return "127.0.0.1";
  if (address == "::") return "[::1]";
  // A colon means an IPv6 address, which a URL needs in brackets to tell its colons from the
  // port's: fe80::1 becomes [fe80::1].
  return address.find(':') != std::string::npos ? "[" + address + "]" : address;
}

// The first non-empty name wins: the request's, then USER, then LOGNAME, then a fixed one. A
// variable set to nothing counts as unset.
std::string NickFor(const Context& ctx, const ShareRequest& request) {
  if (!request.nick.empty()) return request.nick;
  for (const char* variable : {"USER", "LOGNAME"})
    if (const auto name = ctx.pc.dos.Environment(variable); name && !name->empty()) return *name;
  return "kolbrix";
}

}  // namespace

bool ServerOptionsFor(const ShareRequest& request, ServerOptions& options, std::string& error) {
  if (!ParseListenAddress(request.listen, options.address, options.port)) {
    error = "not a [ADDRESS:]PORT to listen on: " + request.listen;
    return false;
  }
  options.file = request.file;
  options.password = request.password.value_or("");
  options.maxUsers = request.maxUsers;
  return true;
}

std::optional<std::string> ProblemWithAddress(const ShareRequest& request) {
  if (request.mode == ShareRequest::Mode::kJoin) return CollabClient::CheckUrl(request.url);
  if (request.mode == ShareRequest::Mode::kNone) return std::nullopt;
  ServerOptions options;
  std::string error;
  if (!ServerOptionsFor(request, options, error)) return error;
  return std::nullopt;
}

std::optional<SharedLink> OpenSharedLink(Context& ctx, const ShareRequest& request,
                                         std::string& error) {
  JoinOptions join;
  join.nick = NickFor(ctx, request);
  join.group = request.group;
  Pc& pc = ctx.pc;
  // The callback keeps a reference, so the Pc must outlive the client that calls it.
  join.wake = [&pc] { pc.Nudge(); };
  std::unique_ptr<CollabServer> server;
  std::shared_ptr<ServerLog> log;
  std::string where;
  if (request.mode == ShareRequest::Mode::kShare) {
    ServerOptions options;
    if (!ServerOptionsFor(request, options, error)) return std::nullopt;
    // The server's log would write over the screen: what the person needs to know comes as
    // the client's events, and a failed save is said at the end.
    log = std::make_shared<ServerLog>();
    // The lambda shares ownership of the log, so the log lives as long as either the callback or
    // the link holds it.
    options.log = [log](const std::string& line) { log->Add(line); };
    server = CollabServer::Start(options, error);
    if (!server) return std::nullopt;
    join.url = "ws://" + ClientAddressOf(options.address) + ":" + std::to_string(server->Port()) + "/";
    join.password = options.password;
    where = request.listen + " (" + request.file + ")";
  } else {
    if (const std::optional<std::string> problem = CollabClient::CheckUrl(request.url)) {
      error = *problem;
      return std::nullopt;
    }
    join.url = request.url;
    where = request.url;
    // A password in the request goes before the environment's.
    if (request.password) {
      join.password = *request.password;
    } else if (const auto password = ctx.pc.dos.Environment(kPasswordVariable)) {
      join.password = *password;
    }
  }
  // Copied first, because join is moved away while the SharedLink is being built.
  std::string nick = join.nick;
  return SharedLink{ClientLink(std::move(join), std::move(server), std::move(log)),
                    std::move(where), std::move(nick)};
}

bool ResolveServerPassword(ShareRequest& request) {
  if (!request.askPassword) {
    // No screen is open yet, and so no PC whose environment it could be read through.
    const char* password = std::getenv(kPasswordVariable);
    // An empty variable counts as unset, and a password already in the request stays.
    if (!request.password && password && *password) request.password = password;
    return true;
  }
  std::optional<std::string> password = AskPassword("Password for the canvas: ");
  // The request is left untouched here, so the caller must stop on false or the server would start
  // without the password that was asked for.
  if (!password || password->empty()) return false;
  request.password = std::move(*password);
  return true;
}

int RunServeMode(const ShareRequest& request) {
  ServerOptions options;
  std::string error;
  if (!ServerOptionsFor(request, options, error)) {
    std::fprintf(stderr, "kolbrix: %s\n", error.c_str());
    return 2;
  }
  return RunCollabServer(options);
}

}  // namespace kolbrix
