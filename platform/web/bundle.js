// SPDX-License-Identifier: MIT
// Bundles the page's script for the build: the modules that index.html's start-up imports
// (page/), screen reader mode (a11y.js) and the GIF encoder (gif.js), each into one minified
// script, the first written into index.html itself so that the page asks for no more files than
// before, the others fetched when they are wanted. A module takes
// the numbers the web host shares with the program (its events, modifier bits, output channels)
// from `import ... from 'page.h'`: they are read from platform/web/page.h, so no copy of them is
// kept by hand.
//   node bundle.js SOURCE_DIR OUT_DIR   (esbuild found through NODE_PATH)
'use strict';
const fs = require('fs');
const path = require('path');

// Every enumerator of page.h's enums, `kName = N`, as a module's exports.
function pageNumbers(header) {
  const lines = [];
  for (const [, body] of header.matchAll(/\benum\s+\w+\s*\{([^}]*)\}/g)) {
    for (const [, name, value] of body.matchAll(/\b(k\w+)\s*=\s*(\d+)/g)) {
      lines.push(`export const ${name} = ${value};`);
    }
  }
  if (lines.length === 0) throw new Error('page.h has no numbers the page can take');
  return lines.join('\n') + '\n';
}

function pageHeader(sourceDir) {
  const header = path.join(sourceDir, 'page.h');
  return {
    name: 'page.h',
    setup(build) {
      build.onResolve({filter: /^page\.h$/}, () => ({path: header, namespace: 'page-h'}));
      build.onLoad({filter: /.*/, namespace: 'page-h'},
                   () => ({contents: pageNumbers(fs.readFileSync(header, 'utf8')), loader: 'js'}));
    },
  };
}

async function bundle(esbuild, sourceDir, options) {
  const result = await esbuild.build({
    ...options,
    bundle: true,
    format: 'iife',
    minify: true,
    target: 'es2020',
    banner: {js: '"use strict";'},
    legalComments: 'none',
    write: false,
    logLevel: 'error',
    plugins: [pageHeader(sourceDir)],
  });
  return result.outputFiles[0].text.trim();
}

// The page's markup as the browser reads it, smaller: its comments gone but the licence's, its
// lines unindented, its style sheet minified. (Its one <pre> is empty: no text of it is spaced.)
async function minifyMarkup(esbuild, html) {
  let markup = html.replace(/<!--(?! SPDX)[\s\S]*?-->\n?/g, '').replace(/\n[ \t]+/g, '\n');
  const styles = [...markup.matchAll(/<style>([\s\S]*?)<\/style>/g)];
  for (const [whole, css] of styles) {
    const result = await esbuild.transform(css, {loader: 'css', minify: true});
    markup = markup.replace(whole, () => `<style>${result.code.trim()}</style>`);
  }
  return markup;
}

async function main() {
  const [sourceDir, outDir] = process.argv.slice(2);
  if (!sourceDir || !outDir) throw new Error('usage: node bundle.js SOURCE_DIR OUT_DIR');
  const esbuild = require('esbuild');
  const html = fs.readFileSync(path.join(sourceDir, 'index.html'), 'utf8');
  const startUp = [...html.matchAll(/<script type="module">([\s\S]*?)<\/script>/g)];
  if (startUp.length !== 1) throw new Error('index.html has no one start-up script to bundle');
  const script = await bundle(esbuild, sourceDir, {
    stdin: {contents: startUp[0][1], resolveDir: sourceDir, sourcefile: 'index.html'},
  });
  if (/<\/script/i.test(script)) throw new Error('the bundled script would end index.html\'s');
  fs.mkdirSync(outDir, {recursive: true});
  const markup = await minifyMarkup(esbuild, html.replace(startUp[0][0], '<script></script>'));
  fs.writeFileSync(path.join(outDir, 'index.html'),
                   markup.replace('<script></script>', () => `<script>${script}</script>`));
  // Screen reader mode, fetched once it is on: its start() as window.veltScreenReader's.
  fs.writeFileSync(path.join(outDir, 'a11y.js'),
                   await bundle(esbuild, sourceDir, {
                     entryPoints: [path.join(sourceDir, 'a11y.js')],
                     globalName: 'veltScreenReader',
                   }) + '\n');
  // The GIF encoder, loaded when a GIF is asked for, with omggif's notice as its licence asks.
  const encoder = require.resolve('omggif');
  const notice = fs.readFileSync(encoder, 'utf8').match(/^(\/\/.*\n)+/)[0];
  fs.writeFileSync(path.join(outDir, 'gif.js'),
                   notice + await bundle(esbuild, sourceDir, {
                     entryPoints: [path.join(sourceDir, 'gif.js')],
                     globalName: 'veltGif',
                     nodePaths: (process.env.NODE_PATH || '').split(path.delimiter),
                   }) + '\n');
}

module.exports = {pageNumbers};
if (require.main === module) {
  main().catch((error) => {
    console.error(`bundle.js: ${error.message}`);
    process.exit(1);
  });
}
