// A protocol client that a test drives line by line, as a Moebius client would speak.
// Usage: node driver.js URL [CA_FILE]
// Standard input, one command a line:
//   send TEXT       sends TEXT as one text message
//   sendsize N      sends a chat message of N bytes in all
//   flood N TEXT    sends TEXT N times
//   pause / resume  stops and starts reading from the socket
//   close           closes the WebSocket
// Standard output, one event a line: "open", "message TEXT", "closed CODE", "error TEXT".
const WebSocket = require("ws");
const fs = require("fs");
const readline = require("readline");

const [url, ca] = process.argv.slice(2);
const ws = new WebSocket(url, ca ? {ca: fs.readFileSync(ca)} : {});
const out = (line) => process.stdout.write(line + "\n");

// Commands that come before the connection is open wait for it.
let opened = false;
const waiting = [];
ws.on("open", () => {
  opened = true;
  out("open");
  for (const line of waiting.splice(0)) run(line);
});
ws.on("message", (data) => out("message " + data.toString()));
ws.on("close", (code) => { out("closed " + code); process.exit(0); });
ws.on("error", (error) => out("error " + error.message));

function run(line) {
  const space = line.indexOf(" ");
  const command = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? "" : line.slice(space + 1);
  switch (command) {
    case "send": ws.send(rest); break;
    case "sendsize": {
      const head = '{"type":10,"data":{"id":0,"nick":"x","group":"","text":"';
      const tail = '"}}';
      ws.send(head + "a".repeat(Math.max(0, Number(rest) - head.length - tail.length)) + tail);
      break;
    }
    case "flood": {
      const space2 = rest.indexOf(" ");
      const count = Number(rest.slice(0, space2));
      for (let i = 0; i < count; i++) ws.send(rest.slice(space2 + 1));
      break;
    }
    case "pause": ws._socket.pause(); break;
    case "resume": ws._socket.resume(); break;
    case "close": ws.close(); break;
  }
}

readline.createInterface({input: process.stdin})
    .on("line", (line) => (opened ? run(line) : waiting.push(line)))
    .on("close", () => { ws.terminate(); process.exit(0); });
