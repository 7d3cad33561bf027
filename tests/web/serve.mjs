// A static file server for the built site on 127.0.0.1, for the tests and ./run --web: the
// page, its program, the packed assets and the service worker, with their content types.
import http from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import path from 'node:path';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                '.svg': 'image/svg+xml', '.json': 'application/json' };

// Serves folder on the first free port from `first` (0: any); resolves to { url, close }.
export function serve(folder, { first = 0, host = '127.0.0.1', last = first } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    // Only files inside the site folder are served.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    let size;
    try {
      const st = statSync(file);
      if (!st.isFile()) throw new Error('not a file');
      size = st.size;
    } catch {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Content-Length': size,
                         'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(res);
  });
  return new Promise((resolve, reject) => {
    let port = first;
    server.on('error', (e) => {
      if (e.code === 'EADDRINUSE' && first !== 0 && port < last) server.listen(++port, host);
      else reject(e);
    });
    server.on('listening', () => {
      const url = `http://${host}:${server.address().port}`;
      resolve({ url, close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(() => r()); }) });
    });
    server.listen(port, host);
  });
}
