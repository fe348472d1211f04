// Serves the web pages of a build folder on 127.0.0.1 (scripts/web --serve, and the browser
// tests). Only the pages and their .js and .wasm are served.
//
//   node web/serve.mjs FOLDER [PORT]     PORT 0 or none: 8080
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Resolves with the listening server once it listens; port 0 picks a free port.
export function serve(folder, port = 0) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname.slice(1));
    const page = name === '' ? 'index.html' : name;
    const type = types[path.extname(page)];
    if (page === 'index.html') {
      response.writeHead(200, { 'content-type': types['.html'] });
      response.end('<!doctype html><title>bevel</title><ul><li><a href="bevel-gallery.html">' +
                   'bevel gallery</a><li><a href="bevel-demo.html">bevel demonstration</a></ul>');
      return;
    }
    if (!type || !/^bevel-[a-z]+\.(html|js|wasm)$/.test(page)) {
      response.writeHead(404).end('not found');
      return;
    }
    try {
      const body = await readFile(path.join(folder, page));
      // Isolated from other origins, the page may read the clock to 5 µs instead of 100 µs
      // (what bench/web_frame.mjs measures with); the pages load nothing from elsewhere.
      response.writeHead(200, { 'content-type': type, 'cache-control': 'no-store',
                                'cross-origin-opener-policy': 'same-origin',
                                'cross-origin-embedder-policy': 'require-corp' });
      response.end(body);
    } catch {
      response.writeHead(404).end('not found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, port);
  const at = `http://127.0.0.1:${server.address().port}/`;
  console.log(`Serving ${folder} at ${at} (bevel-gallery.html, bevel-demo.html); Ctrl+C stops.`);
}
