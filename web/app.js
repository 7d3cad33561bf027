// The page around the app: hands the URL's options to the program as its command line,
// mounts the store's folder on IndexedDB, shows the frames the program draws on the canvas,
// turns pointer, touch and key events into the program's input, and does the browser's part
// of the device services (downloads, sharing, printing, links, sound). window.colouringBook
// is the program's way to the page, and a test's way to watch it (frames drawn so far).
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const context = canvas.getContext('2d', { alpha: false });
  const params = new URLSearchParams(location.search);
  const DATA = '/home/web_user/.local/share';
  const started = performance.now();

  // [SECTION] Size: the canvas at its CSS size (the URL's size, else the window), one
  // frame pixel to one device pixel.
  const fixed = /^(\d{2,5})x(\d{2,5})$/.exec(params.get('size') || '');
  const ratio = () => window.devicePixelRatio || 1;
  function cssSize() {
    return fixed ? [Number(fixed[1]), Number(fixed[2])] : [window.innerWidth, window.innerHeight];
  }
  function deviceSize() {
    const [w, h] = cssSize();
    return [Math.max(16, Math.round(w * ratio())), Math.max(16, Math.round(h * ratio()))];
  }

  const book = window.colouringBook = {
    frames: 0,
    firstFrameMs: null,
    ready: false,
    errors: [],
    present(bytes, x, y, w, h) {
      context.putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), w, h), x, y);
    },
    frameDrawn() {
      book.frames++;
      if (book.firstFrameMs === null) {
        book.firstFrameMs = performance.now() - started;
        status.remove();
        performance.mark('colouring-book-first-frame');
      }
    },
    // The time each engine frame took (ms), the last 600: what the figures read.
    frameTimes: [],
    frameTime(ms) {
      book.frameTimes.push(ms);
      if (book.frameTimes.length > 600) book.frameTimes.shift();
    },
    setCanvasSize(w, h) {
      canvas.width = w;
      canvas.height = h;
      canvas.style.width = (w / ratio()) + 'px';
      canvas.style.height = (h / ratio()) + 'px';
    },
    setFullscreen(on) {
      try {
        if (on && !document.fullscreenElement && document.documentElement.requestFullscreen)
          document.documentElement.requestFullscreen().catch(() => {});
        else if (!on && document.fullscreenElement) document.exitFullscreen().catch(() => {});
        return !!document.documentElement.requestFullscreen;
      } catch (e) {
        return false;
      }
    },
    // [SECTION] The store: the data folder written back to IndexedDB, one write at a time.
    syncing: false,
    syncAgain: false,
    synced: 0,
    syncStore() {
      if (book.syncing) { book.syncAgain = true; return; }
      book.syncing = true;
      FS.syncfs(false, (error) => {
        book.syncing = false;
        if (error) console.warn('Colouring Book: the store could not be written to IndexedDB', error);
        else book.synced++;
        if (book.syncAgain) { book.syncAgain = false; book.syncStore(); }
      });
    },
    saveNow() {
      if (!book.ready) return;
      Module._cb_web_save();
      book.syncStore();
    },
    // [SECTION] Services
    download(bytes, name, type) {
      const url = URL.createObjectURL(new Blob([bytes], { type }));
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      book.downloads = (book.downloads || 0) + 1;
    },
    share(bytes, name, type, title, text, token) {
      const file = new File([bytes], name, { type });
      const data = { files: [file], title, text };
      if (navigator.canShare && navigator.share && navigator.canShare(data)) {
        // A sheet the user closed is no failure: only a refusal is reported as not shared.
        navigator.share(data).then(() => Module._cb_web_share_done(token, 0),
                                   (e) => Module._cb_web_share_done(token, e && e.name === 'AbortError' ? 3 : 1));
      } else {
        book.download(bytes, name, type);
        Module._cb_web_share_done(token, 2);
      }
    },
    print(bytes, title) {
      const holder = document.getElementById('print');
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
      holder.replaceChildren();
      const img = new Image();
      img.alt = title;
      img.onload = () => {
        const before = document.title;
        document.title = title;
        window.print();
        document.title = before;
        URL.revokeObjectURL(url);
      };
      img.src = url;
      holder.appendChild(img);
    },
    openTab(url) {
      if (!/^https?:\/\//i.test(url)) return false;
      const opened = window.open(url, '_blank', 'noopener,noreferrer');
      book.openedTabs = (book.openedTabs || []).concat([url]);
      return opened !== null || true;
    },
    // [SECTION] Sound: WebAudio, started by the first touch.
    audio: {
      context: null,
      buffers: new Map(),
      channels: new Map(),
      next: 0,
      ensure() {
        const Ctx = window.AudioContext || window.webkitAudioContext;
        if (!this.context && Ctx) this.context = new Ctx();
        return this.context;
      },
      load(id, bytes) {
        const ctx = this.ensure();
        if (!ctx) return false;
        ctx.decodeAudioData(bytes.buffer).then((buffer) => this.buffers.set(id, buffer),
                                                 () => console.warn('Colouring Book: a sound clip could not be decoded'));
        return true;
      },
      play(id, volume, loop) {
        const ctx = this.context, buffer = this.buffers.get(id);
        if (!ctx || !buffer || ctx.state !== 'running') return -1;
        const source = ctx.createBufferSource();
        const gain = ctx.createGain();
        source.buffer = buffer;
        source.loop = loop;
        gain.gain.value = volume;
        source.connect(gain).connect(ctx.destination);
        const channel = this.next++;
        this.channels.set(channel, { source, gain });
        source.onended = () => this.channels.delete(channel);
        source.start();
        return channel;
      },
      stop(channel) {
        const c = this.channels.get(channel);
        if (c) { try { c.source.stop(); } catch (e) {} this.channels.delete(channel); }
      },
      volume(channel, volume) {
        const c = this.channels.get(channel);
        if (c) c.gain.gain.value = volume;
      },
      unlock() {
        const ctx = this.ensure();
        if (ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
      },
    },
  };

  // [SECTION] The program: its command line from the URL, its data folder on IndexedDB.
  const args = [];
  for (const name of ['scene', 'page', 'language', 'seed']) if (params.has(name)) args.push('--' + name, params.get(name));
  for (const flag of ['fullscreen', 'kiosk']) if (params.has(flag)) args.push('--' + flag);
  const [w0, h0] = deviceSize();
  args.push('--size', w0 + 'x' + h0, '--assets', '/assets');

  window.Module = {
    arguments: args,
    canvas,
    preRun: [() => {
      FS.mkdirTree(DATA);
      FS.mount(IDBFS, {}, DATA);
      FS.mkdirTree('/tmp/imports');
      addRunDependency('idbfs');
      FS.syncfs(true, (error) => {
        if (error) console.warn('Colouring Book: the store could not be read from IndexedDB', error);
        removeRunDependency('idbfs');
      });
    }],
    onRuntimeInitialized() { book.ready = true; },
    // The program's main() is left with its objects still on the stack while the page runs
    // its frames: every later call into it starts below them (web_backend.cpp, RunLoop).
    postRun: [() => { if (book.loopStack) stackRestore(book.loopStack); }],
    preMainLoop() { if (book.loopStack) stackRestore(book.loopStack); },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      book.errors.push(String(what));
      status.textContent = 'The app stopped: ' + what;
    },
  };
  window.addEventListener('error', (e) => book.errors.push(String(e.message)));

  // [SECTION] Input
  const where = (e) => {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  };
  const buttons = [0, 2, 1];  // the browser's left, middle, right to the app's left, middle, right
  function pointer(kind) {
    return (e) => {
      if (!book.ready) return;
      e.preventDefault();
      book.audio.unlock();
      if (kind === 0) { canvas.focus(); try { canvas.setPointerCapture(e.pointerId); } catch (x) {} }
      const touch = e.pointerType !== 'mouse';
      if (!touch && kind === 1 && e.buttons === 0 && e.type !== 'pointermove') return;
      const [x, y] = where(e);
      Module._cb_web_pointer(kind, touch ? 1 : 0, e.pointerId, buttons[e.button] ?? 0, x, y);
    };
  }
  canvas.addEventListener('pointerdown', pointer(0));
  canvas.addEventListener('pointermove', pointer(1));
  canvas.addEventListener('pointerup', pointer(2));
  canvas.addEventListener('pointercancel', pointer(2));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    if (!book.ready) return;
    e.preventDefault();
    const [x, y] = where(e);
    const lines = e.deltaMode === 1 ? e.deltaY : e.deltaY / 100;
    Module._cb_web_wheel(x, y, -lines);
  }, { passive: false });
  // The browser's touch events would also scroll and zoom the page: the pointer events above
  // carry the touches.
  for (const type of ['touchstart', 'touchmove', 'touchend']) canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });

  // Keys by the app's KeyCode numbers (src/platform/backend/backend.h).
  const keys = { Escape: 1, BrowserBack: 2, Enter: 3, ' ': 4, Backspace: 5, ArrowLeft: 6, ArrowRight: 7, ArrowUp: 8,
                 ArrowDown: 9, '+': 10, '=': 10, '-': 11, s: 12, S: 12, z: 13, Z: 13, y: 14, Y: 14, Control: 15,
                 Shift: 16, Alt: 17, k: 18, K: 18, F4: 19, F11: 20 };
  function key(down) {
    return (e) => {
      if (!book.ready || e.repeat) return;
      book.audio.unlock();
      if (down && (e.ctrlKey || e.metaKey) && (e.key === 'o' || e.key === 'O')) {
        e.preventDefault();
        document.getElementById('picker').click();
        return;
      }
      const code = keys[e.key];
      if (code === undefined) return;
      if (e.key !== 'Control' && e.key !== 'Shift' && e.key !== 'Alt') e.preventDefault();
      Module._cb_web_key(down ? 1 : 0, code);
    };
  }
  window.addEventListener('keydown', key(true));
  window.addEventListener('keyup', key(false));

  // The browser's back (a button or the edge swipe) is the app's back key: the page keeps one
  // entry of its own in the history to catch it.
  history.replaceState({ colouringBook: 'base' }, '');
  history.pushState({ colouringBook: 'top' }, '');
  window.addEventListener('popstate', () => {
    if (book.ready) { Module._cb_web_key(1, 2); Module._cb_web_key(0, 2); }
    history.pushState({ colouringBook: 'top' }, '');
  });

  function follow() {
    if (!book.ready || fixed) return;
    const [w, h] = deviceSize();
    Module._cb_web_resize(w, h);
  }
  window.addEventListener('resize', follow);
  window.addEventListener('orientationchange', follow);

  // [SECTION] Pages of your own: a picture picked, dropped or pasted is written into the
  // program's files and handed to it as a dropped file.
  let imported = 0;
  function give(file) {
    if (!book.ready || !/^image\/(png|jpeg)$/.test(file.type)) return;
    file.arrayBuffer().then((buffer) => {
      // A folder of its own for each, so the page is titled by the file's own name.
      const folder = '/tmp/imports/' + (++imported);
      FS.mkdirTree(folder);
      const name = folder + '/' + (file.name || 'picture.png').replace(/[\/\0]/g, '_');
      FS.writeFile(name, new Uint8Array(buffer));
      Module.ccall('cb_web_drop', null, ['string'], [name]);
    });
  }
  document.getElementById('picker').addEventListener('change', (e) => {
    for (const f of e.target.files) give(f);
    e.target.value = '';
  });
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', (e) => {
    e.preventDefault();
    for (const f of e.dataTransfer.files) give(f);
  });
  window.addEventListener('paste', (e) => {
    for (const item of e.clipboardData.items) if (item.kind === 'file') give(item.getAsFile());
  });
  book.pickFile = () => document.getElementById('picker').click();

  // [SECTION] For tests: where things are, in CSS pixels from the canvas's top-left corner.
  function probe(call) {
    if (!book.ready) return null;
    const out = Module._malloc(16);
    try {
      return call(out) ? Array.from(HEAPF32.subarray(out >> 2, (out >> 2) + 4)) : null;
    } finally {
      Module._free(out);
    }
  }
  book.centreOf = (name) => {
    const r = probe((out) => Module.ccall('cb_web_centre_of', 'number', ['string', 'number'], [name, out]));
    return r && r.slice(0, 2);
  };
  book.pageRect = () => probe((out) => Module._cb_web_page_rect(out));

  // [SECTION] Nothing lost: pending writes are committed and written back when the tab is
  // hidden or left.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') book.saveNow();
    // The music stops while the tab is hidden.
    if (book.ready) Module._cb_web_background(document.visibilityState === 'hidden' ? 1 : 0);
  });
  window.addEventListener('pagehide', () => book.saveNow());

  // [SECTION] Offline: the service worker caches this build.
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !params.has('nosw'))
    navigator.serviceWorker.register('sw.js').then(() => { book.serviceWorker = true; },
                                                   (e) => console.warn('Colouring Book: no offline copy:', e));
})();
