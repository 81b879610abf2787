#pragma once
// Ctrl-C (SIGINT) of the process.
//
// By default (screens, tests) Ctrl-C reaches the progress frame in use: the first frame that looks
// sees it, and a Ctrl-C with no frame open ends the program as the default action would.
//
// A command of the command line turns its interruption on (IniciaInterrupcaoComando): from then on
// the handler only records the request, and the request stays until the process ends. The work
// sees it at its checkpoints (PontoInterrupcao: every progress frame at each step, the review of an
// import right before its commit, the commands' own loops) and stops where nothing is
// half-written; the command ends by SaiSeInterrompido, which raises EInterrompido, and the host
// prints one line. Once the command's work is written whole (MarcaTrabalhoConcluido) a Ctrl-C
// changes nothing. A second Ctrl-C before any checkpoint saw the first ends the process as the
// default action would (work that never reaches a checkpoint can still be stopped).
//
// Test hook, for the command line only: ESCRITA_TESTE_INTERROMPE=N raises SIGINT at the process's
// N-th checkpoint, ESCRITA_TESTE_INTERROMPE=<name> at its first checkpoint of that name
// ("confirmacao": right before an import's, a plan's or a month's commit; "gravacao": right before
// finished files take their places). ESCRITA_TESTE_MATA=N kills the process (SIGKILL) at its N-th
// checkpoint, as a crash or a kill would stop it there; ESCRITA_TESTE_MATA=<name> at its first
// checkpoint of that name ("pacote de saídas": right after the Sintegra import sent a packet of
// exits to its session).

#include <string>

#include "platform/rtl/SysUtils.h"

namespace escrita {

// A command interrupted by Ctrl-C; the message says what stays written ("nada foi gravado.").
class EInterrompido : public Exception {
public:
  using Exception::Exception;
};

// The handler of SIGINT (installed by the terminal output of the progress frames), and whether it is
// installed. Safe to ask from a signal handler.
void InstalaTratadorInterrupcao();
void RemoveTratadorInterrupcao();
bool TratadorInterrupcaoInstalado();
// The database's client library takes SIGINT on its first opening of a database: its own handler
// wakes a thread of the library that asks to shut every connection down, which this handler refuses
// anyway, and that thread could still be at work while the process ends, crashing it after its last
// line. Called after each opening: while this handler is installed, it alone answers SIGINT again.
void RetomaTratadorInterrupcao();

// The command line's interruption (see above); installs the handler. Reads the test hook.
void IniciaInterrupcaoComando();
bool InterrupcaoComando();

// A checkpoint of long work: true when the command was interrupted and its work is not concluded
// (always false outside a command). prNome names the checkpoint for the test hook.
bool PontoInterrupcao(const char* prNome = nullptr);
// A checkpoint that raises EInterrompido(prDetalhe) when PontoInterrupcao answers true.
void SaiSeInterrompido(const std::string& prDetalhe = "nada foi gravado.");
// The command's work is written whole: checkpoints answer false from now on.
void MarcaTrabalhoConcluido();
// Ctrl-C was pressed during the command and its work is not concluded (not a checkpoint).
bool InterrupcaoPendente();
// The checkpoints the command passed before its work was concluded.
long long PontosInterrupcaoPassados();

// For the progress frames: a frame opened and closed (the default handling needs to know whether
// one is open), and the frame's look at a pending Ctrl-C (by default the request is the first
// frame's to see; in a command every frame sees it).
void AbreQuadroInterrupcao();
void FechaQuadroInterrupcao();
bool QuadroVeInterrupcao();

}  // namespace escrita
