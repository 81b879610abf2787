#pragma once
// The global replace of service entries, issued and received: beside the pairs every kind has, the
// city of the service, the municipal activity and the IR revenue code of the items, the document
// model, the origin of credit of the service lines, and the municipal ISS data of Belo Horizonte,
// Contagem and Recife (one row per entry in a table of the city's; entries without one get an empty
// row before the first update that needs it).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "replace/uTrocaGlobalLancamentoEntSaiSerMGR.h"

namespace escrita {

// Belo Horizonte's ISS data (OKA_EMP_TMOVSERBHISS). Lookup pairs hold the registry's values; the
// receipt type an index (empty de: none chosen); participant and city their codes (empty de: none).
class TTrocaISSBeloHorizonte {
public:
  TParTroca CODTPNE, CODMOD, CODEXISSQN, CODREGESPT, TipoRecISSQN, CODTER, CODCID, CODMOTCAN;
  // Appends the statements over the entries of prRestricao; with prSessao, over the rows of that
  // import session (its session table, aliased X in prRestricao).
  void AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao, int prSessao = 0) const;
};

// Contagem's receipt type (OKA_EMP_TMOVSERDEISS.BDCODTPREC), an index; de 0 stands for none.
class TTrocaISSContagem {
public:
  TParTroca CODTPREC;
  void AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao) const;
};

// Recife's taxation type (OKA_EMP_TMOVSERRECIFE.BDCODTPTRIB): the index, written plus one; an
// empty de stands for entries without a value.
class TTrocaISSRecife {
public:
  TParTroca CODTPTRIB;
  void AddScriptUpdate(std::vector<std::string>& prScript, const std::string& prRestricao) const;
};

class TTrocaGlobalServicoMGR : public TTrocaGlobalLancamentoEntSaiSerMGR {
  KVT_CLASS(TTrocaGlobalServicoMGR, TTrocaGlobalLancamentoEntSaiSerMGR)

public:
  using TTrocaGlobalLancamentoEntSaiSerMGR::TTrocaGlobalLancamentoEntSaiSerMGR;
  ~TTrocaGlobalServicoMGR() override;

  // A manager of service entries of the kind prTipo (3 issued, 4 received).
  static TTrocaGlobalServicoMGR* CreateMgr(TComponent* prOwner, TTipoLancamentoYKTroca prTipo);

  // ---- settings added by this class ----
  TParTroca FCidade;          // city of the service (codes)
  TParTroca FAtividade;       // municipal activity of the items (codes)
  TParTroca FCodRecIR;        // IR revenue code of the items
  TParTroca FModeloPar;       // document model
  TParTroca FOrigemCredito;   // origin of credit of the service lines (empty para: none)

  // The city helpers (created empty, owned by the manager; none: the city's data is not replaced).
  TTrocaISSBeloHorizonte& InicializaISSBeloHorizonte();
  TTrocaISSContagem& InicializaISSContagem();
  TTrocaISSRecife& InicializaISSRecife();

  // ---- import session ----
  // The run over the service entries an import staged in session prSessao (TMP_OKA_EMP_TMOVSER_TEMP
  // and its children), before the import's confirmation writes them: the city, model, municipal
  // activity (not for a Simples Nacional company), IR revenue code, origin of credit and Belo
  // Horizonte's ISS data of the session's entries of the company, period and kind, in the session
  // tables only (a stored entry with the key of a staged one is never reached). Any other pair, and
  // Contagem's and Recife's data (no import stages them), is refused with its line. Answers whether
  // the run went through ("Troca realizada com sucesso!" in GetMensagem).
  bool ExecuteSessaoImportacao(int prSessao);

protected:
  void AddScriptUpdate() override;

private:
  void ScriptServicos();
  void ScriptAtividade(const std::string& prRestricao);
  // The Simples Nacional bases of the replaced items: deleted (prATVM: only those of the items of
  // the de activity), then one row per item of the filtered entries from the configuration that
  // fits its new activity or nature (ISS withheld: the annex's withholding base first); a problem
  // refuses the run with its line.
  void DeleteSN(bool prATVM) override;
  void MontaScriptSN(bool prATVM) override;
  // An activity replacement writes the bases set-wise: the items (the text after the select list,
  // prDosItens) are listed in a session table before the script, and each configuration
  // (prConfiguracao of a row of activity of the bases, city, municipal activity, nature and ISS
  // withheld: its values, empty when there is none) gets one statement for all its items.
  void MontaScriptSNAtividade(const std::string& prDosItens, const std::string& prDe, const std::string& prPara,
                              int64_t prPlano,
                              const std::function<std::vector<int64_t>(const std::vector<Variant>&)>& prConfiguracao);
  // With prATVM, the condition on the items of the de activity over the item alias prAlias.
  std::string ItensDoFiltroSN(bool prATVM, const std::string& prAlias);
  std::unique_ptr<TTrocaISSBeloHorizonte> FISSBeloHorizonte;
  std::unique_ptr<TTrocaISSContagem> FISSContagem;
  std::unique_ptr<TTrocaISSRecife> FISSRecife;
};

}  // namespace escrita
