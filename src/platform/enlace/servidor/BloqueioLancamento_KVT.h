#pragma once
// Period locks: a company's entries of a period may be locked for a process (the host screen that
// generates or removes them) of a system (3 = this fiscal module). A lock is a row of
// TBLOQUEIO_LANCAMENTO: company, system, process (empty = every process of the system), first and
// last day, user (empty = every user; a code = only that user).
//
// Execute answers whether a date range touches a lock; Load reads the locks of a company and
// process once, so that the checks of a run are answered from memory.

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TConexaoBanco;

class TBloqueioLancamento_KVT : public TComponent {
  KVT_CLASS(TBloqueioLancamento_KVT, TComponent)

public:
  static constexpr int cSistemaEscritaFiscal = 3;

  explicit TBloqueioLancamento_KVT(TComponent* prOwner);

  void SetSistema(int prSistema) { FSistema = prSistema; }
  int GetSistema() const { return FSistema; }
  // Whether the caller shows the lock message (kept for the callers that ask).
  void SetMostraMensagem(bool prMostra) { FMostraMensagem = prMostra; }
  bool GetMostraMensagem() const { return FMostraMensagem; }
  // Text put before the standard message (for example "Empresa.: 12.").
  void SetMessagePadrao(const std::string& prMensagem) { FMessagePadrao = prMensagem; }
  const std::string& GetMessagePadrao() const { return FMessagePadrao; }
  // The lock message: [message set + " "] + user's name + ", você não tem permissão ...".
  std::string GetMensagem() const;
  // The accounting date the date screen of a closed period leaves here ("TfrDataContabilizacao":
  // a date outside the locks, or 0 when the user gave none).
  void SetDataContabilizacao(TDateTime prData) { FDataContabilizacao = prData; }
  TDateTime GetDataContabilizacao() const { return FDataContabilizacao; }
  // Connection used (default: the process connection).
  void SetConexao(TConexaoBanco* prConexao) { FConexao = prConexao; }

  // Reads the locks of the company and process that touch the range (every lock of them when
  // both dates are 0). prFinal is kept for the callers (the importers of finished periods).
  void Load(int prEmpresa, const std::string& prProcesso, TDateTime prDataIni, TDateTime prDataFim, bool prFinal = false);
  bool GetFinal() const { return FFinal; }

  // True when the range [prDataIni, prDataFim] (days; one date 0 takes the other) touches a lock of
  // the company for the process and the user of the session. Both dates 0: not locked.
  bool Execute(int prEmpresa, const std::string& prProcesso, TDateTime prDataIni, TDateTime prDataFim);
  // As above with a system code; -1 (or 0) takes the checker's system.
  bool Execute(int prEmpresa, const std::string& prProcesso, int prSistema, TDateTime prDataIni, TDateTime prDataFim);

  // A batch of checks (the headers of one packet written at once): while it is open, the locks of
  // each company, process and system asked are read once, every date, and the batch's questions
  // answered from them by the same rule as a single question; closing it forgets them, so the next
  // batch sees the locks as they are then. Batches do not nest.
  class TLote {
  public:
    explicit TLote(TBloqueioLancamento_KVT& prBloqueio) : FBloqueio(prBloqueio) { FBloqueio.FLote.emplace(); }
    ~TLote() { FBloqueio.FLote.reset(); }
    TLote(const TLote&) = delete;
    TLote& operator=(const TLote&) = delete;

  private:
    TBloqueioLancamento_KVT& FBloqueio;
  };

private:
  struct TBloqueio {
    int Ini = 0;  // days
    int Fim = 0;
    int Usuario = 0;  // 0 = every user
  };
  TConexaoBanco* FConexao = nullptr;
  int FSistema = cSistemaEscritaFiscal;
  bool FMostraMensagem = false;
  bool FFinal = false;
  std::string FMessagePadrao;
  TDateTime FDataContabilizacao;
  // What Load read.
  bool FCarregado = false;
  int FEmpresaCarregada = 0;
  int FSistemaCarregado = 0;
  std::string FProcessoCarregado;
  int FIniCarregado = 0;
  int FFimCarregado = 0;
  bool FTodasDatas = false;
  std::vector<TBloqueio> FBloqueios;
  // What the open batch read: company, system and process (upper case) to every lock of them.
  using TChaveLote = std::tuple<int, int, std::string>;
  std::optional<std::map<TChaveLote, std::vector<TBloqueio>>> FLote;

  std::vector<TBloqueio> LeBloqueios(int prEmpresa, int prSistema, const std::string& prProcesso, int prIni, int prFim,
                                     bool prTodas);
};

}  // namespace escrita
