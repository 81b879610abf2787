#pragma once
// Installments of an entry: the row (TMovPar, one per installment: due date, value, documents and
// the share of the withheld taxes) and the base manager (TMovParMGR) with the screen and run state
// the installment processes work on. The per-kind managers bind the table of their entry kind.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/RegistrosParcelamento.h"

namespace escrita {

class TCustomEdit;
class TPanel;
class TMovParPgtoMGR;
class TMovParPgtoSerMGR;
class TPlano_PagamentoMGR;
class TStringList;
class TTPARGERMGR;

class TMovPar : public TDAOFactory {
  KVT_CLASS(TMovPar, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMPAR)
  KVT_COLUNA_INTEGER(CODIGOPLA)
  KVT_COLUNA_INTEGER(PARCELAPAR)  // installment number; 0 marks the down payment
  KVT_COLUNA_STRING(CHEQUEPAR)
  KVT_COLUNA_STRING(DUPLICATAPAR)
  KVT_COLUNA_CURRENCY(VALORBRUTO)
  KVT_COLUNA_CURRENCY(VALORPAR)
  KVT_COLUNA_DATA(DATAVENCTOPAR)
  KVT_COLUNA_STRING(ENTRADAPAR)
  KVT_COLUNA_STRING(OUTROSPAR)
  KVT_COLUNA_STRING(RECIBOPAR)
  KVT_COLUNA_STRING(PROMISSPAR)
  KVT_COLUNA_CURRENCY(VALORRETPIS)
  KVT_COLUNA_CURRENCY(VALORRETCOFINS)
  KVT_COLUNA_CURRENCY(VALORRETCSLL)
  KVT_COLUNA_CURRENCY(VALORRETIRRF)
  KVT_COLUNA_CURRENCY(VALORRETISSQN)
  KVT_COLUNA_CURRENCY(VALORRETINSS)
  // Funrural exists in the tables of some kinds only: without the column it reads 0 and writing is
  // skipped.
  Currency GetVALORRETFUNRURAL();
  void SetVALORRETFUNRURAL(Currency prValor);
};

// Filter of the installment consultation (TMovParMGR::GetConsultaParcelamentoGroup). Every value is
// typed: nothing of it reaches the statement but numbers, quoted literals, dates and checked column
// names. Unset optionals, empty lists, empty dates and values of 0 or less do not filter.
struct TFiltroConsultaParcelamento {
  // Consultation mode (every settlement code and the operation indicator) rather than report mode.
  bool Consulta = false;
  std::vector<std::string> Campos;  // optional column list (plain column names)
  std::optional<int> CodEmp;        // 0 counts as none
  // 0 incoming, 1 outgoing, 2 services issued, 3 services received, 4 acquisitions (incoming,
  // services received, other documents of acquisition), 5 revenues, 6 and 7 other documents of
  // acquisition and of revenue, 8 payments, 9 receipts. None: every kind.
  std::optional<int> TipoLancamento;
  int Chave = 0;                      // above 0 filters; with ChavesMulti the list is used instead
  std::vector<int> ChavesMulti;
  std::string NumDocIni;              // blank: no filter
  int CodTer = 0;
  TDateTime DataEmissaoIni, DataEmissaoFin, DataVencIni, DataVencFin, DataPagIni, DataPagFin;
  Currency VlrIgual, VlrMaior, VlrMenor;
  // 0 open and overdue, 1 paid, 2 open, 3 open and not yet due, 4 paid late, 5 with any payment.
  std::optional<int> FiltroParcelas;
  int ModRel = 0;  // 1 one row per payment, 2 with the totals by settlement type, else per installment
  TTipoFiltroChave FiltroChave = tfcNenhum;
  bool First = false;      // existence test
  bool Devolucao = false;  // returns
  int Moeda = 0;
  std::vector<int> ParcelasMulti;  // installment orders
  TTextoSQL WhereCFOP;             // condition over the items alias I of the headers
};

class TMovParMGR : public TMovPar {
  KVT_CLASS(TMovParMGR, TMovPar)

public:
  KVT_CONSTRUTOR_TABELA(TMovPar)
  ~TMovParMGR() override;

  bool Inicializa() override;
  // "BDCODEMP;BDCHAVE;BDORDEMPAR" for an in-memory import object, "BDCODEMP;BDCHAVE" otherwise.
  virtual std::string GetIndexFieldNamesEspecifico();

  // ---- generation ----------------------------------------------------------------------------
  // Totals withheld on the whole entry; a service movement (9 to 16) never carries Funrural.
  void setRetencoes(double prRetPIS, double prRetCOFINS, double prRetCSLL, double prRetIRRF, double prRetISSQN,
                    double prRetINSS, double prRetFUNRURAL, TTipoMovimento prTipoMovimento);
  // Generates the installments of one entry into the dataset (rows of the same order are edited in
  // place). prCODIGOPLA may be Null; prDAOEmpresa is the company record or nullptr (the company of
  // the company edit); prIntevaloDias the day offsets or nullptr (the plan's). A count below 1
  // (below 2 with a down payment), a day list shorter than the count or holding a non-number, or no
  // day list and no day step raise Exception before anything is written.
  void GerarParcelas(const Variant& prCODEMP, const Variant& prCHAVE, const Variant& prQTDPARCELAS,
                     const Variant& prNUMDIAS, const Variant& prCODIGOPLA, double prVLRCONTAB, double prVLRENTRADA,
                     TDateTime prDATAPAGTO, TDateTime prDATABASE, TDAOFactory* prDAOEmpresa,
                     const TStringList* prIntevaloDias, const std::string& prDuplicata);
  // Withholdings of the current row (edit or insert) as the share prVlrParcela / prVLRCONTAB.
  void SetRetencoesParc(Currency prVlrParcela, Currency prVLRCONTAB, TDAOFactory* prDaoEmpresa);
  // The rounding residue of the entry's withholdings goes to its last installment.
  void AjustaDiferenca(TDAOFactory* prDaoEmp, const Variant& prCODEMP, const Variant& prCHAVE);
  // Income-tax assessment basis of the manager's entry kind (1 = cash basis).
  int GetTipoApuracaoRetIR(TDAOFactory* prDaoEmp);
  // Appends installment prCodParc of an imported service note (the last one absorbs every residue)
  // and, when it was paid, hands its settlement to the service settlement manager.
  void GeraParcelaImpNFS(int prCodParc, int prCodPla, int prCodNat, int prCodter, const std::string& prNomeTer,
                         const TDadosCabecalhoSLImportacao& prDadosNota, const TDadosParcelamentoNFS& prDadosImportacao);

  // ---- rebuild and screen operations ----------------------------------------------------------
  // Installment prOrdemParAlt gets the gross value prValorAlt; the other open ones are re-divided.
  void RefazerParcelamento(int prOrdemParAlt, Currency prValorAlt);
  // True when a tax the company spreads does not add up over the installments.
  bool fRefazParcelasRetencao();
  Currency getTotalParcelas();
  Currency getTotalRetencoes();
  // Negative: every row deleted; otherwise rows of order above prQtdParcelas are deleted.
  void LimparInstanceFactory(int prQtdParcelas);
  // Deletes every stored installment of the current row's company and key.
  void ApagarParcelas();
  void SelectConsultaParcelamento(int prCodEmp, int prChave);
  // Statement of the installment consultation: the installments of every kind asked, each with its
  // settlements and entry header, filtered and grouped per installment (or per payment).
  static std::string GetConsultaParcelamentoGroup(const TFiltroConsultaParcelamento& prFiltro);
  // True for the screens that consult (rather than print) installments.
  static bool EhTelaConsultaParcelamento(const TComponent* prSender);
  void SelectVazio();
  // History-complement pairs of the current installment: "*NRPARCELA" (always "0"), "*DUPLICATA",
  // "*NRCHEQUE", "*PROMISSORIA", "*RECIBO", "*OUTROS", "*NRDOC"; outside import mode, with a
  // participant in the participant edit, also its nickname, name, CNPJ, name again and its city.
  std::vector<std::pair<std::string, std::string>> GetArrayComplementoHistorico();
  // Copies the entry's context from the controls bound to the manager into the installment screen's
  // controls: company (then looked up), key ("0" when empty), accounting value, company name, base
  // date of the due dates and the document number trimmed ("0" when empty).
  void CarregaDadosItemLancamento(TCustomEdit* prCODEMP, TCustomEdit* prCHAVE, TCustomEdit* prVLRCONTAB,
                                  TPanel* prNOMEEMPRESA, TCustomEdit* prDATABASEVENCTO, TCustomEdit* prNUMDOCINI);
  // Opens the host screen "TfrParcelamento" over the manager when its entry is not browsing.
  void Show(TComponent* prSender = nullptr);
  // Opens the import review prNameForm with the manager and prCDS ("Não há dados a serem
  // importados!" when the manager has no row).
  void ShowGridImportacao(TComponent* prSender, TComponent* prCDS, const std::string& prNameForm);
  // Set-based generation for every entry of the session (import) or of an action-plan run.
  void GerarParcelasAutomaticasHugeFile(TTipoMovimento prTipoLan, int prCodEmp, bool prImportacao);
  // Kind code of the set-based generation: "ENT", "SAI", "SER", "DEM" or empty.
  static std::string GetTipoParcelasAut(TTipoMovimento prTipoLan);

  // The company record of the rules: the one given, else the company of the company edit.
  TDAOFactory* GetDAOEmpresa(TDAOFactory* prDAOEmpresa);
  void SetMovParPgtoSerMGR(TMovParPgtoSerMGR* prMgr) { FMovParPgtoSerMGR = prMgr; }

  // Name of the settlement table of the kind.
  virtual std::string GetTablePgto() = 0;
  // Caption of the record kind in messages.
  virtual std::string GetNomeProcesso();

  // ---- validation of imported installments ------------------------------------------------------
  // The company's stored installments of the kind (prCODEMP Null: every company; prWhere: the
  // caller's further condition), for the existing-installment check of the validation.
  virtual void SetDAOProvisaoExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere);
  // "select" + the columns (blank: the kind's default) + " from " + table + conditions + order.
  std::string GetSqlProvisaoEntExistentes(const Variant& prCODEMP, const TTextoSQL& prWhere,
                                          const std::string& prCampos = std::string());
  TMovParMGR* GetDAOProvisaoExistentes() const { return FDAOProvisaoExistentes.get(); }
  // Message prefix: process name + " documento - " + bdNRDOC (or " chave - 'key'") + ", parcela -
  // 'order'".
  std::string GetMsgIncons();
  // Checks of the current imported installment (warnings with the row's key list): period lock of
  // the entry date, an installment already stored (unless SubstituiDuplicata), required fields, and
  // payments imported with it above its value. A failing row gets BDINCONPAG 1; a sound one is handed
  // to the settlement manager as imported, which is told whether the installment failed.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;
  // The check of all the rows reads the period locks once, as they stand when it starts (each row
  // answered from them by the same rule), and forgets them when it ends.
  void GetInicioProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  void GetFimProcessoInconsistencia(TInconsistencias_KVT* prLista) override;
  bool GetLancBloqExistente() const { return FLancBloqExistente; }

  // Screen controls and lent managers (plain setters and getters; never freed here).
  void SetCODEMPMGR(TCustomEdit* prEdit) { FCODEMP_MGR = prEdit; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMP_MGR; }
  void SetCHAVEMGR(TCustomEdit* prEdit) { FCHAVE_MGR = prEdit; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVE_MGR; }
  void SetVLRCONTABMGR(TCustomEdit* prEdit) { FVLRCONTAB_MGR = prEdit; }
  TCustomEdit* getVLRCONTABMGR() const { return FVLRCONTAB_MGR; }
  void SetNOMEEMPRESAMGR(TPanel* prPainel) { FNOMEEMPRESA_MGR = prPainel; }
  TPanel* getNOMEEMPRESAMGR() const { return FNOMEEMPRESA_MGR; }
  void SetDATABASEVENCTOMGR(TCustomEdit* prEdit) { FDATABASEVENCTO_MGR = prEdit; }
  TCustomEdit* getDATABASEVENCTOMGR() const { return FDATABASEVENCTO_MGR; }
  void SetMovParPgtoMGR(TMovParPgtoMGR* prMgr) { FMOVPARPGTO_MGR = prMgr; }
  TMovParPgtoMGR* getMovParPgtoMGR() const { return FMOVPARPGTO_MGR; }
  void SetEditTer(TCustomEdit* prEdit) { FEditTer = prEdit; }
  TCustomEdit* GetEditTer() const { return FEditTer; }

  // The entry's document number: blank until a caller sets it.
  void SetNUMDOCINIMGR(const std::string& prNumDoc) { FNUMDOCINI_MGR = prNumDoc; }
  const std::string& getNUMDOCINIMGR() const { return FNUMDOCINI_MGR; }
  void SetTipoLan(TTipoLancamentoYK prTipo) { FTIPOLAN_MGR = prTipo; }
  TTipoLancamentoYK GetTipoLan() const { return FTIPOLAN_MGR; }
  void SetCodigoPla(int prCodigo) { FCodigoPla = prCodigo; }
  int GetCodigoPla() const { return FCodigoPla; }
  void SetPlanoTroca(bool prPlanoTroca) { FPlanoTroca = prPlanoTroca; }
  bool GetPlanoTroca() const { return FPlanoTroca; }
  void SetSubstituiDuplicata(bool prSubstitui) { FSubstituiDuplicata = prSubstitui; }
  bool GetSubstituiDuplicata() const { return FSubstituiDuplicata; }
  void SetModRel(int prModRel) { FModRel = prModRel; }
  int GetModRel() const { return FModRel; }
  int GetQtdRegInconsDAOAtu() const { return FQtdRegInconsDAOAtu; }

protected:
  TCustomEdit* FCODEMP_MGR = nullptr;
  TCustomEdit* FCHAVE_MGR = nullptr;
  TCustomEdit* FVLRCONTAB_MGR = nullptr;
  TCustomEdit* FDATABASEVENCTO_MGR = nullptr;
  TPanel* FNOMEEMPRESA_MGR = nullptr;
  TMovParPgtoMGR* FMOVPARPGTO_MGR = nullptr;
  std::string FNUMDOCINI_MGR;
  TTipoLancamentoYK FTIPOLAN_MGR = tlEntrada;
  double FRetPIS = 0, FRetCOFINS = 0, FRetCSLL = 0, FRetIRRF = 0, FRetISSQN = 0, FRetINSS = 0, FRetFUNRURAL = 0;
  TCustomEdit* FEditTer = nullptr;
  bool FSubstituiDuplicata = false;
  bool FPlanoTroca = false;
  int FCodigoPla = 0;
  int FQtdRegInconsDAOAtu = 0;
  bool FLancBloqExistente = false;
  int FModRel = -1;
  // Owned, made on first use without an owner (an owned data-access object would be taken as a
  // detail of the installments).
  std::unique_ptr<TPlano_PagamentoMGR> FDAOPlanoPagamento;
  std::unique_ptr<TTPARGERMGR> FPARGER;
  std::unique_ptr<TMovParMGR> FDAOProvisaoExistentes;  // owned, made without an owner
  TMovParPgtoSerMGR* FMovParPgtoSerMGR = nullptr;     // lent
  TDAOFactory* FDAOEmpresaEdit = nullptr;             // owned: the company read for the company edit

private:
  struct TBloqueiosChecagem;
  std::shared_ptr<TBloqueiosChecagem> FBloqueiosChecagem;  // while the rows are checked
  Currency TotalRet(int prIndice) const;
  bool LocalizaParcela(int prCodEmp, int prChave, int prOrdem);
};

// The seven withheld taxes of an installment, in the order of the rules: PIS, COFINS, CSLL, IRRF,
// ISSQN, INSS, FUNRURAL (column "BDVALORRET" + name, company flag "BDRETPAR" + name).
extern const std::array<const char*, 7> cImpostosParcela;

// Empty import structure of an installment table: its columns and the computed columns the
// importers fill (nature, participant, document number, entry date, markers).
std::string EstruturaImportacaoParcelas(const std::string& prTabela, bool prNrDocTexto);

}  // namespace escrita
