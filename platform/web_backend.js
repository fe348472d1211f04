// The page side of the browser backend (platform/web_backend.cpp), linked with --js-library.
// It shows the canvas's changed rectangles in the page's <canvas>, queues the DOM's input events
// in the order they came for the backend to take, and ends each frame by yielding to the browser
// (Asyncify) until its next animation frame.
//
// The page may set on Module before the program starts:
//   canvas        the <canvas> element (default: the element with id "canvas")
//   stepFrames    true: frames are not paced by the browser but run one at a time when
//                 Module.step() is called, for tests that drive the page frame by frame
//   onCanvasSize  called with (width, height) when the canvas gets its size
// and reads Module.frameStats(): {frames, workMs, showMs}, the frames presented so far and the
// last 600 frames' work in milliseconds (from the browser handing the frame to the program until
// it has yielded back), and of that the time spent putting pixels into the page's canvas.

mergeInto(LibraryManager.library, {
  $BevelWeb__deps: ['$Asyncify'],
  $BevelWeb: {
    canvas: null,
    context: null,
    queue: [],       // DOM events not yet taken, oldest first
    current: null,   // the event bevel_web_next_event handed over last
    listeners: [],   // [target, type, handler, options] to remove on close
    touchId: null,   // the finger that acts as the pointer
    pendingPaste: null,  // a Ctrl+V key waiting for its paste event
    copyText: null,      // text the program is putting on the clipboard
    inputWaiter: null,   // wakes a wait for input
    stepWaiter: null,    // wakes the frame a test steps
    stepDone: null,      // tells the test that the frame it stepped was presented
    frames: 0,
    workStart: 0,
    work: [],       // the last 600 frames' work, in milliseconds
    showing: 0,     // this frame's time in putImageData so far
    shows: [],      // and the last 600 frames'


    modifiers: function(e) {
      return (e.shiftKey ? 1 : 0) | (e.ctrlKey || e.metaKey ? 2 : 0) | (e.altKey ? 4 : 0);
    },
    // Kinds as DomEvent::Kind in platform/dom_input.hpp.
    push: function(kind, e, extra) {
      var rect = BevelWeb.canvas.getBoundingClientRect();
      var event = {kind: kind, x: 0, y: 0, w: rect.width, h: rect.height, button: 0,
                   modifiers: 0, delta: 0, deltaMode: 0, key: '', code: ''};
      if (e) {
        if (e.clientX !== undefined) {
          event.x = e.clientX - rect.left;
          event.y = e.clientY - rect.top;
        }
        if (e.button !== undefined) event.button = e.button;
        if (e.shiftKey !== undefined) event.modifiers = BevelWeb.modifiers(e);
      }
      for (var name in extra) event[name] = extra[name];
      BevelWeb.queue.push(event);
      if (BevelWeb.inputWaiter) {
        var wake = BevelWeb.inputWaiter;
        BevelWeb.inputWaiter = null;
        setTimeout(wake, 0);  // the program goes on after this handler, not inside it
      }
    },
    listen: function(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      BevelWeb.listeners.push([target, type, handler, options]);
    },
    // Keys the browser keeps for itself: reload, full screen, its tools, closing and opening tabs.
    browserKey: function(e) {
      if (e.key === 'F5' || e.key === 'F11' || e.key === 'F12') return true;
      return (e.ctrlKey || e.metaKey) && /^[rwtnlq]$/i.test(e.key);
    },
    isPaste: function(e) {
      return (e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'v' || e.key === 'V');
    },
    keyExtra: function(e) { return {key: e.key, code: e.code}; },
    start: function() {
      var canvas = BevelWeb.canvas;
      var held = function(e) { return e.buttons !== 0 || e.target === canvas; };
      BevelWeb.listen(canvas, 'mousedown', function(e) {
        e.preventDefault();
        canvas.focus();
        BevelWeb.push(2, e);
      });
      BevelWeb.listen(window, 'mousemove', function(e) { if (held(e)) BevelWeb.push(1, e); });
      BevelWeb.listen(window, 'mouseup', function(e) { BevelWeb.push(3, e); });
      BevelWeb.listen(canvas, 'contextmenu', function(e) { e.preventDefault(); });
      BevelWeb.listen(canvas, 'wheel', function(e) {
        e.preventDefault();
        BevelWeb.push(6, e, {delta: e.deltaY, deltaMode: e.deltaMode});
      }, {passive: false});
      var touch = function(kind) {
        return function(e) {
          e.preventDefault();  // no mouse events made up from it, no scrolling
          for (var i = 0; i < e.changedTouches.length; ++i) {
            var t = e.changedTouches[i];
            if (kind === 7 && BevelWeb.touchId === null) BevelWeb.touchId = t.identifier;
            if (t.identifier !== BevelWeb.touchId) continue;
            if (kind === 9) BevelWeb.touchId = null;
            BevelWeb.push(kind, {clientX: t.clientX, clientY: t.clientY});
          }
        };
      };
      BevelWeb.listen(canvas, 'touchstart', touch(7), {passive: false});
      BevelWeb.listen(canvas, 'touchmove', touch(8), {passive: false});
      BevelWeb.listen(canvas, 'touchend', touch(9), {passive: false});
      BevelWeb.listen(canvas, 'touchcancel', touch(9), {passive: false});
      BevelWeb.listen(window, 'keydown', function(e) {
        if (BevelWeb.browserKey(e)) return;
        // Ctrl+V waits for the paste event that follows it, which brings the clipboard's text.
        if (BevelWeb.isPaste(e)) {
          BevelWeb.pendingPaste = {e: e, extra: BevelWeb.keyExtra(e)};
          return;
        }
        e.preventDefault();
        BevelWeb.push(4, e, BevelWeb.keyExtra(e));
      });
      BevelWeb.listen(window, 'keyup', function(e) {
        var pending = BevelWeb.pendingPaste;
        if (pending && (e.key === 'v' || e.key === 'V')) {  // no paste event came
          BevelWeb.pendingPaste = null;
          BevelWeb.push(4, pending.e, pending.extra);
        }
        BevelWeb.push(5, e, BevelWeb.keyExtra(e));
      });
      BevelWeb.listen(window, 'blur', function() { BevelWeb.push(11, null); });
      BevelWeb.listen(document, 'paste', function(e) {
        e.preventDefault();
        var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        BevelWeb.push(10, null, {key: text});
        var pending = BevelWeb.pendingPaste;
        BevelWeb.pendingPaste = null;
        if (pending) {
          BevelWeb.push(4, pending.e, pending.extra);
        } else {  // pasted from the browser's menu: the program sees Ctrl+V
          BevelWeb.push(4, null, {modifiers: 2, key: 'v', code: 'KeyV'});
          BevelWeb.push(5, null, {modifiers: 2, key: 'v', code: 'KeyV'});
        }
      });
      var copy = function(e) {
        if (BevelWeb.copyText === null) return;
        e.preventDefault();
        e.clipboardData.setData('text/plain', BevelWeb.copyText);
      };
      BevelWeb.listen(document, 'copy', copy);
      BevelWeb.listen(document, 'cut', copy);
    },
    setSize: function(w, h) {
      BevelWeb.canvas.width = w;
      BevelWeb.canvas.height = h;
      if (Module['onCanvasSize']) Module['onCanvasSize'](w, h);
    },
    // Counts the frame; its work is taken once the program has yielded back to the browser, so
    // that what yielding costs is counted too.
    frameDone: function() {
      BevelWeb.frames++;
      var start = BevelWeb.workStart, showing = BevelWeb.showing;
      BevelWeb.workStart = 0;
      BevelWeb.showing = 0;
      if (!start) return;
      queueMicrotask(function() {
        BevelWeb.work.push(performance.now() - start);
        BevelWeb.shows.push(showing);
        if (BevelWeb.work.length > 600) BevelWeb.work.shift();
        if (BevelWeb.shows.length > 600) BevelWeb.shows.shift();
      });
    },
  },

  bevel_web_open__deps: ['$BevelWeb'],
  bevel_web_open: function(w, h) {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    if (!canvas || !canvas.getContext) return 0;
    var context = canvas.getContext('2d', {alpha: false});
    if (!context) return 0;
    BevelWeb.canvas = canvas;
    BevelWeb.context = context;
    BevelWeb.setSize(w, h);
    BevelWeb.queue = [];
    BevelWeb.start();
    Module['frameStats'] = function() {
      return {frames: BevelWeb.frames, workMs: BevelWeb.work.slice(),
              showMs: BevelWeb.shows.slice()};
    };
    Module['framesPresented'] = function() { return BevelWeb.frames; };
    return 1;
  },

  // The program's canvas changed size (RequestScreenSize).
  bevel_web_set_size__deps: ['$BevelWeb'],
  bevel_web_set_size: function(w, h) { BevelWeb.setSize(w, h); },

  bevel_web_close__deps: ['$BevelWeb'],
  bevel_web_close: function() {
    BevelWeb.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    BevelWeb.listeners = [];
    BevelWeb.queue = [];
    BevelWeb.canvas = null;
    BevelWeb.context = null;
  },

  // `rgba` holds w × h pixels, straight (not premultiplied) RGBA bytes.
  bevel_web_show__deps: ['$BevelWeb'],
  bevel_web_show: function(rgba, x, y, w, h) {
    var start = performance.now();
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    BevelWeb.context.putImageData(new ImageData(bytes, w, h), x, y);
    BevelWeb.showing += performance.now() - start;
  },

  // The oldest event not taken: its kind (0: none), its numbers into numbers[0..7] (doubles:
  // x, y, shown width and height, button, modifiers, delta, delta mode). Its key and code are
  // read with bevel_web_event_text.
  bevel_web_next_event__deps: ['$BevelWeb'],
  bevel_web_next_event: function(numbers) {
    var e = BevelWeb.queue.shift();
    BevelWeb.current = e || null;
    if (!e) return 0;
    var at = numbers >> 3;
    var values = [e.x, e.y, e.w, e.h, e.button, e.modifiers, e.delta, e.deltaMode];
    for (var i = 0; i < values.length; ++i) HEAPF64[at + i] = values[i];
    return e.kind;
  },

  // The current event's key (which 0) or code (1) as UTF-8 into out, when capacity holds it and
  // its NUL; returns its length in bytes either way.
  bevel_web_event_text__deps: ['$BevelWeb'],
  bevel_web_event_text: function(which, out, capacity) {
    var e = BevelWeb.current;
    var text = e ? (which === 0 ? e.key : e.code) : '';
    var length = lengthBytesUTF8(text);
    if (length + 1 <= capacity) stringToUTF8(text, out, capacity);
    return length;
  },

  bevel_web_stepping: function() { return Module['stepFrames'] ? 1 : 0; },

  // Ends the frame: yields to the browser until its next animation frame (paced), at once
  // after other tasks (not paced), or, when a test steps the frames, until it steps the next.
  bevel_web_wait_frame__deps: ['$BevelWeb', '$Asyncify'],
  bevel_web_wait_frame: function(paced) {
    return Asyncify.handleSleep(function(wakeUp) {
      BevelWeb.frameDone();
      var resume = function() {
        BevelWeb.workStart = performance.now();
        wakeUp();
      };
      if (Module['stepFrames']) {
        BevelWeb.stepWaiter = resume;
        if (BevelWeb.stepDone) {
          var done = BevelWeb.stepDone;
          BevelWeb.stepDone = null;
          done(BevelWeb.frames);
        }
      } else if (paced) {
        requestAnimationFrame(resume);
      } else {
        setTimeout(resume, 0);
      }
    });
  },

  // Before the first frame when a test steps the frames: waits for its first step, so that the
  // input it gives before that reaches the first frame.
  bevel_web_wait_first_step__deps: ['$BevelWeb', '$Asyncify'],
  bevel_web_wait_first_step: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      BevelWeb.stepWaiter = wakeUp;
      Module['step'] = function() {
        return new Promise(function(resolve) {
          var go = BevelWeb.stepWaiter;
          if (!go) throw new Error('bevel: the program is not waiting for a step');
          BevelWeb.stepWaiter = null;
          BevelWeb.stepDone = resolve;
          go();
        });
      };
      if (Module['onReady']) Module['onReady']();
    });
  },

  // Waits for input for up to `ms` milliseconds (for ever when negative).
  bevel_web_wait_input__deps: ['$BevelWeb', '$Asyncify'],
  bevel_web_wait_input: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = null;
      var done = function() {
        if (timer !== null) clearTimeout(timer);
        BevelWeb.inputWaiter = null;
        wakeUp();
      };
      if (BevelWeb.queue.length > 0) {
        setTimeout(done, 0);
        return;
      }
      BevelWeb.inputWaiter = done;
      if (ms >= 0) timer = setTimeout(done, ms);
    });
  },

  bevel_web_set_title: function(utf8) { document.title = UTF8ToString(utf8); },

  // Puts text on the system clipboard through a copy event of the page's own; where the browser
  // allows none outside the user's own copy, through its asynchronous clipboard.
  bevel_web_write_clipboard__deps: ['$BevelWeb'],
  bevel_web_write_clipboard: function(utf8) {
    var text = UTF8ToString(utf8);
    BevelWeb.copyText = text;
    var copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (error) {
    }
    BevelWeb.copyText = null;
    if (!copied && navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).catch(function() {});
  },
});
