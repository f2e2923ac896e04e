// A wss:// server of the protocol's join only, for the client's TLS test.
// Usage: node tls_server.js PORT CERT KEY; prints "listening" when it listens.
const https = require("https");
const fs = require("fs");
const WebSocket = require("ws");

const [port, cert, key] = process.argv.slice(2);
const server = https.createServer({cert: fs.readFileSync(cert), key: fs.readFileSync(key)});
const wss = new WebSocket.Server({server});
wss.on("connection", (ws) => {
  ws.on("message", (text) => {
    const message = JSON.parse(text);
    if (message.type != 0) return;
    const doc = {columns: 2, rows: 1, title: "tls", author: "", group: "", date: "", font_name: "IBM VGA",
                 ice_colors: false, use_9px_font: false, comments: "",
                 compressed_data: {code: [[65, 1]], fg: [[7, 1]], bg: [[0, 1]]}};
    ws.send(JSON.stringify({type: 0, data: {id: 0, doc, users: [], chat_history: [], status: 0}}));
  });
});
server.listen(Number(port), "127.0.0.1", () => process.stdout.write("listening\n"));
