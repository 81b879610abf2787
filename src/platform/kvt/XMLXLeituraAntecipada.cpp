#include "platform/kvt/XMLXLeituraAntecipada.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/kvt/XMLX.h"

namespace escrita {

namespace XMLXLeituraAntecipada_ {

std::atomic<int> gEmCurso{0};

// What the thread made of one file.
struct TLido {
  size_t Indice = 0;
  bool Abriu = false;
  std::unique_ptr<TXMLX_Doc> Doc;  // the file's document (empty when it did not read)
  std::exception_ptr Erro;         // what reading it raised
};

}  // namespace XMLXLeituraAntecipada_

using namespace XMLXLeituraAntecipada_;

struct TXMLX_LeituraAntecipada::TEstado {
  size_t Qtd = 0;
  std::function<std::string(size_t)> Arquivo;  // the name of file i (i < Qtd)
  std::vector<std::string> Arquivos;           // the list handed, when one was
  size_t AFrente = 2;
  std::mutex Trava;
  std::condition_variable Mudou;
  std::deque<TLido> Prontos;  // in the order of the list
  // Documents the run is done with, freed by the thread that read them: the memory goes back where
  // it came from, and the run does not spend its time on it.
  std::vector<std::unique_ptr<TXMLX_Doc>> Usados;
  size_t Pedido = 0;          // the first file the run may still take
  bool Parar = false;
  bool Terminou = false;      // the thread read its last file (or stopped)
  std::thread Linha;
};

TXMLX_LeituraAntecipada::TXMLX_LeituraAntecipada(std::vector<std::string> prArquivos, size_t prAFrente)
    : F(std::make_unique<TEstado>()) {
  F->Arquivos = std::move(prArquivos);
  F->Qtd = F->Arquivos.size();
  F->Arquivo = [e = F.get()](size_t i) { return e->Arquivos[i]; };
  Inicia(prAFrente);
}

TXMLX_LeituraAntecipada::TXMLX_LeituraAntecipada(size_t prQtd, std::function<std::string(size_t)> prArquivo,
                                                 size_t prAFrente)
    : F(std::make_unique<TEstado>()) {
  F->Qtd = prQtd;
  F->Arquivo = std::move(prArquivo);
  Inicia(prAFrente);
}

void TXMLX_LeituraAntecipada::Inicia(size_t prAFrente) {
  F->AFrente = prAFrente == 0 ? 1 : prAFrente;
  // The XML library's process-wide tables are set up here, before a second thread can read.
  IniciaLeitorXML();
  // The thread takes no signal: an interruption (Ctrl-C) reaches the run's thread as it always did.
  sigset_t wTodos, wAntes;
  sigfillset(&wTodos);
  pthread_sigmask(SIG_SETMASK, &wTodos, &wAntes);
  try {
    F->Linha = std::thread([this] { Trabalha(); });
    ++gEmCurso;
  } catch (const std::system_error&) {
    // No thread to spare: each file is read at its turn.
    F->Terminou = true;
  }
  pthread_sigmask(SIG_SETMASK, &wAntes, nullptr);
}

TXMLX_LeituraAntecipada::~TXMLX_LeituraAntecipada() {
  {
    std::lock_guard<std::mutex> g(F->Trava);
    F->Parar = true;
  }
  F->Mudou.notify_all();
  if (F->Linha.joinable()) {
    F->Linha.join();
    --gEmCurso;
  }
}

int TXMLX_LeituraAntecipada::EmCurso() { return gEmCurso.load(); }

bool TXMLX_LeituraAntecipada::Ligada() {
  const char* w = std::getenv("ESCRITA_XML_LEITURA_ANTECIPADA");
  return !(w && std::strcmp(w, "0") == 0);
}

void TXMLX_LeituraAntecipada::Trabalha() {
  try {
    Le();
  } catch (...) {
    // Nothing may leave the thread (the process would end): the run reads the rest itself.
    std::lock_guard<std::mutex> g(F->Trava);
    F->Terminou = true;
  }
  F->Mudou.notify_all();
}

void TXMLX_LeituraAntecipada::Le() {
  size_t wProximo = 0;
  for (;;) {
    std::vector<std::unique_ptr<TXMLX_Doc>> wUsados;
    {
      std::unique_lock<std::mutex> g(F->Trava);
      // Room ahead of the run, or the order to stop.
      F->Mudou.wait(g, [&] { return F->Parar || F->Prontos.size() < F->AFrente; });
      wUsados.swap(F->Usados);
      if (wProximo < F->Pedido) wProximo = F->Pedido;  // files the run passed by are not read
      if (F->Parar || wProximo >= F->Qtd) {
        F->Terminou = true;
        F->Mudou.notify_all();
        return;
      }
    }
    wUsados.clear();
    TLido wLido;
    wLido.Indice = wProximo;
    try {
      wLido.Doc = std::make_unique<TXMLX_Doc>();
      wLido.Abriu = wLido.Doc->LoadFromFileSeAbrir(F->Arquivo(wProximo));
    } catch (...) {
      // Answered at the file's turn, as the run would have met it.
      wLido.Abriu = true;
      wLido.Erro = std::current_exception();
    }
    ++wProximo;
    {
      std::lock_guard<std::mutex> g(F->Trava);
      if (wLido.Indice >= F->Pedido) F->Prontos.push_back(std::move(wLido));
    }
    F->Mudou.notify_all();
  }
}

bool TXMLX_LeituraAntecipada::Carrega(size_t prIndice, TXMLX_Doc& prDoc) {
  TLido wLido;
  bool wAchou = false;
  {
    std::unique_lock<std::mutex> g(F->Trava);
    if (prIndice >= F->Pedido && prIndice < F->Qtd) {
      F->Pedido = prIndice;
      // Files the run passed by are dropped; the thread may read on.
      while (!F->Prontos.empty() && F->Prontos.front().Indice < prIndice) F->Prontos.pop_front();
      F->Mudou.notify_all();
      F->Mudou.wait(g, [&] { return (!F->Prontos.empty() && F->Prontos.front().Indice >= prIndice) || F->Terminou; });
      if (!F->Prontos.empty() && F->Prontos.front().Indice == prIndice) {
        wLido = std::move(F->Prontos.front());
        F->Prontos.pop_front();
        wAchou = true;
      }
      F->Pedido = prIndice + 1;
    }
  }
  F->Mudou.notify_all();
  if (!wAchou) return prIndice < F->Qtd && prDoc.LoadFromFileSeAbrir(F->Arquivo(prIndice));
  if (!wLido.Abriu) return false;
  // The run's document takes the file's; what it held is no longer reachable by the run (a load
  // there would free it) and goes to the reading thread to be freed.
  if (wLido.Doc) {
    prDoc.TrocaConteudo(*wLido.Doc);
    std::lock_guard<std::mutex> g(F->Trava);
    if (!F->Terminou) F->Usados.push_back(std::move(wLido.Doc));
  }
  if (wLido.Erro) std::rethrow_exception(wLido.Erro);
  return true;
}

}  // namespace escrita
