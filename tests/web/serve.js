// SPDX-License-Identifier: MIT
// A static file server on the loopback address for the page's tests and benchmark: only the
// files of one folder, each with its proper type, and any the test adds (`files`, by path).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain',
};

// Serves `root` on 127.0.0.1 at `port` (0: any free one); resolves to {url, close, requests,
// sent, files}, where `files` maps more paths to their bytes, or to a function that answers the
// request itself (request, response). As `make web`'s server, a file packed beside it (NAME.gz,
// not older than the file) is sent packed to a browser that takes gzip.
// The bytes of `file`'s pack, when the request takes gzip and the pack is not older than it.
function freshPack(file, request) {
  if (!/\bgzip\b/.test(request.headers['accept-encoding'] || '')) return null;
  try {
    if (fs.statSync(file + '.gz').mtimeMs < fs.statSync(file).mtimeMs) return null;
    return fs.readFileSync(file + '.gz');
  } catch {
    return null;
  }
}

function serve(root, port = 0) {
  const requests = [];
  // Each file of the folder sent whole, as often as it was: {name, data, wire}, its bytes and
  // those that went over the wire (its pack, or the same bytes).
  const sent = [];
  const files = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requests.push(name);
    if (files.has(name)) {
      const file = files.get(name);
      if (typeof file === 'function') return file(request, response);
      response.writeHead(200, {'Content-Type': 'text/plain', 'Cache-Control': 'no-store'});
      response.end(file);
      return;
    }
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(path.resolve(root) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      // As `make web`'s server: kept by the browser, but asked for afresh on every load.
      const headers = {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache'};
      const packed = freshPack(file, request);
      if (packed) {
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
      }
      response.writeHead(200, headers);
      response.end(packed || data);
      sent.push({name, data, wire: packed || data});
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, requests, sent, files,
               close: () => new Promise((done) => {
                 server.closeAllConnections();
                 server.close(done);
               })});
    });
  });
}

module.exports = {serve};
