#pragma once
// The posting base of real-estate operations and payments: the account configuration of a
// real-estate posting, the developments that are not accounted, and the writing of one posting,
// through the accounting object on a save, or staged with its link, account-update, incorporation
// and cost-centre rows in an import session.

#include <string>
#include <utility>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TInconsistencias_KVT;
class TQNAB_EMPRESAS_TLCC;

// Places of the staged accounting objects of an import session in FListaDAOOnLine.
inline constexpr size_t cOnlineImobLancamentos = 0;
inline constexpr size_t cOnlineImobVinculos = 1;
inline constexpr size_t cOnlineImobUpdateConta = 2;
inline constexpr size_t cOnlineImobIncorporacao = 3;
inline constexpr size_t cOnlineImobCC = 4;

class TLancamentoEmpreendimentosImobDBMGR : public TDAOFactory {
  KVT_CLASS(TLancamentoEmpreendimentosImobDBMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  bool Inicializa() override;

  // Formula and search classification of a real-estate posting kind for operation type prTipo
  // ("OPEIMOB(12)", "03.001.000000005.T000000012.A00000222"); false for a kind without one.
  static bool GetFormulaContaImob(TTipoOnlineNat prTipo, int prTipoOper, std::string& prFormula,
                                  std::string& prClassificacao);
  // The configuration of that posting kind in the on-line plan prPlano on prData (zero accounts
  // when none is configured).
  TConf_Online_Lista GetContas(TDateTime prData, TTipoOnlineNat prTipo, int prTipoOper, int prPlano);
  // Whether the development is flagged not to be accounted (false when it is not registered).
  bool GetNaoContabilizar(int prCodEmp, int prEmpreendimento);

  // Writes one posting of the current row: nothing for a value of 0 or while validating, nor
  // when the receiving company may not be posted on that date. See the kinds of TDC: a one-sided
  // kind posts only its side (the configuration keeps both accounts).
  virtual void ADDOnlineMov(TDC prDC, TConf_Online_Lista& prConta, Currency prValor, TDateTime prData, bool prIncorp,
                            bool prIsLancAdquirente);
  // Delete of the row's stored link rows ("" in the base).
  virtual std::string GetSQLDeletaTolOnline(int prCodEmp, int prChave, int prOrdemPgto);
  // The participant of the postings: the row's own BDCODTER (the parent's for a child row).
  virtual int GetParticipante();
  // Accounting type carried into every posting (0 in the base).
  virtual int GetTipoContabilizacao() { return 0; }
  // The SCP company that receives the postings (0: the row's own company).
  virtual int GetCodEmpSCP() { return 0; }
  // The participant of the acquirer being posted (0 when none is positioned).
  virtual int GetParticipanteAdquirente() { return 0; }
  // Link text of the row: company "." key, and "." payment order for a payment.
  std::string GetTextoVinculo();

  // The delete statements collected before a save, handed over once (the list is emptied).
  std::vector<std::string> TomaListaDelete();
  void AddListaDelete(const std::string& prSQL) { FListaDelete.push_back(prSQL); }

  void SetValidarOnline(bool prValidar) { FValidarOnline = prValidar; }
  bool GetValidarOnline() const { return FValidarOnline; }
  void SetIncorporadora(bool prIncorporadora) { FIncorporadora = prIncorporadora; }
  void SetEmpreendimentoUnidade(int prEmpreendimento, int prUnidade) {
    FEmpreendimento = prEmpreendimento;
    FUnidadeImobiliaria = prUnidade;
  }
  void SetInconsistencia(TInconsistencias_KVT* prLista) { FInconsistencia = prLista; }
  TInconsistencias_KVT* GetInconsistencia() const { return FInconsistencia; }
  void SetArrayCompHist(std::vector<std::pair<std::string, std::string>> prPares) { FArrayCompHist = std::move(prPares); }
  const std::vector<std::pair<std::string, std::string>>& GetArrayCompHist() const { return FArrayCompHist; }
  void SetOnlinePorRateio(bool prPorRateio) { FOnlinePorRateio = prPorRateio; }
  bool GetOnlinePorRateio() const { return FOnlinePorRateio; }
  // Key of the last posting written.
  int GetChaveContab() const { return FChaveContab; }
  // Development and unit the last posting attached to its debit and credit sides.
  int GetEmpreendimentoD() const { return FEmpreendimentoD; }
  int GetEmpreendimentoC() const { return FEmpreendimentoC; }

  // The staging object of the postings' cost-centre rows, or none.
  TQNAB_EMPRESAS_TLCC* GetQNAB_EMPRESAS_TLCC() const { return FQNAB_EMPRESAS_TLCC; }
  void SetQNAB_EMPRESAS_TLCC(TQNAB_EMPRESAS_TLCC* prDAO) { FQNAB_EMPRESAS_TLCC = prDAO; }
  TDAOFactory* GetDAOOnlineImob(size_t prPosicao) const {
    return prPosicao < FListaDAOOnLine.size() ? FListaDAOOnLine[prPosicao] : nullptr;
  }

  // After an import's keys: the posting links of the nodes "Lançamento de operações imobiliárias"
  // and "Pagamento de operações imobiliárias" (their on-line objects) take the issued operation key
  // in BDCHAVELAN, through the operations node's import keys.
  static void SetChaveLancamentoOnLineImportacao(TComponent* prOwner, const std::vector<TDAOFactory*>& prListaDAO);

protected:
  // Stages the posting with its rows (import session); answers its key.
  int StageLancamento(const TLancamentoOnline& L, const TConf_Online_Lista& prConta, int prEmpresaNab,
                      bool prPagamento, bool prIncorp);
  // An SCP company that lacks the development of the posting: an informative item, and the sides
  // lose their development.
  void VerificaEmpreendimentoSCP(int prCodEmpSCP);

  bool FValidarOnline = false;
  int FCODEMP = 0;
  int FEmpreendimentoD = 0;
  int FEmpreendimentoC = 0;
  int FUnidadeImobiliariaD = 0;
  int FUnidadeImobiliariaC = 0;
  int FEmpreendimento = 0;
  int FUnidadeImobiliaria = 0;
  bool FIncorporadora = false;
  bool FOnlinePorRateio = false;
  TQNAB_EMPRESAS_TLCC* FQNAB_EMPRESAS_TLCC = nullptr;
  TInconsistencias_KVT* FInconsistencia = nullptr;
  std::vector<std::pair<std::string, std::string>> FArrayCompHist;
  std::vector<std::string> FListaDelete;
  int FChaveContab = 0;
  int FQtdTransacoes = 0;
  int FChaveLanAnt = -1;
};

}  // namespace escrita
