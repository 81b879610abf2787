#pragma once
// The manager of the exchange-plan rows.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plans/scripts/uAcoesExistentes.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "plans/scripts/Filtro.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TObjListaDAOConsulta;
class TEmpresasMGR;
class TInconsistencias_KVT;
class TStringListWriter;
class TNCMMGR;
class TNaturezaOperacaoMGR;
class TCADPRO_VINCMGR;
class TOKA_BASE_TTABCSTICMSMGR;
class TOKA_BASE_TTABCSTCOFMGR;
class TOKA_BASE_TTABCSTPISMGR;
class TOKA_BASE_TTABCSTIPIMGR;
class TOKA_INT_TSPED_PIS_COFINSMGR;
class TOKA_BASE_TSOMABCMGR;
class TOKA_BASE_TSUBTRACAOBCMGR;
class TValoresCalcBC;
class TValoresCalcBCSql;
struct TDadosComplementares;
struct TTipoIntImp;
// The script builders of the period run.
struct TEntradasPlanoTroca;
class TDadosScriptSped;
class TDadosScriptRetencaoSer;
class TDadosScriptF500;
class TDadosScriptLancProduto;
class TDadosScriptItemLancamento;
class TDadosScriptLancamento;
class TDadosScriptRedZPadrao;
class TDadosScriptRedZPerfilA;
class TDadosScriptRedZPerfilB;
class TDadosScriptRedZVarCFOP;
class TDadosScriptM220620;
class TDadosVarAliqRedZ;
}

namespace escrita {

class TOKA_BASE_TPLANOACOESTROCA_F11MGR;
struct TValoresPassePlano;
struct TEstadoMovProd;
struct TLinhaPlanoPeriodo;

// The exchange-plan manager of one run (an import or a period run): loads the plans of a company
// and month, answers which row of each plan applies to a document line, positions the loaded rows
// on a row key and keeps the logs of the run.
class TOKA_BASE_TPLANOACOESTROCAMGR : public TOKA_BASE_TPLANOACOESTROCA {
  KVT_CLASS(TOKA_BASE_TPLANOACOESTROCAMGR, TOKA_BASE_TPLANOACOESTROCA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TPLANOACOESTROCA)
  ~TOKA_BASE_TPLANOACOESTROCAMGR() override;

  // Dataset "tbOKA_BASE_TPLANOACOESTROCA" on "dmYKCadastro" (prCad) or "dmYKConsulta"; rows posted
  // in import mode with prIntegracao (the structure then carries BDCLASSIFICACAO). Owns its
  // participant and NCM list managers.
  static TOKA_BASE_TPLANOACOESTROCAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);

  // Resets the run's state; answers true.
  bool Inicializa() override;

  // Recounts BDQTDFILTRO of one stored row (after its lists changed); false when the row is absent.
  static bool RecontaFiltros(int prPlano, int prChave);
  // A new row key of plan prPlano, issued by the application server.
  int GetNovaChave(int prPlano);

  // ---- loading ----
  // Loads the rows of every plan linked to company prCodEmp at month prReferencia (prCodPlaTroca
  // 0), or of one plan, for the kind of entries prTipoLan; with prChave above 0 only that row key.
  // A call asking exactly what is loaded (company, month, plan, kind and key) keeps the rows.
  void SetDAOAcoesExistentes(int prCodEmp, int prReferencia, int prChave, TFiltrosTelaTroca* prFiltrosTelaTroca,
                             TTipoLancTroca prTipoLan, int prCodPlaTroca);
  // The loader's query for month prReferencia, the program-built condition prWhere and plan
  // prCodPlaTroca (every plan of the loaded company when not above 0).
  std::string GetSQLAcoesExistentes(int prReferencia, const TTextoSQL& prWhere, int prCodPlaTroca) {
    return SQLAcoesExistentes(prReferencia, prWhere, prCodPlaTroca).Texto();
  }
  TTextoSQL SQLAcoesExistentes(int prReferencia, const TTextoSQL& prWhere, int prCodPlaTroca);
  // Creates this manager's natures and NCM registries, loaded with every existing row.
  void SetDAOExistentes();
  // Rebuilds the index of plan + "." + key to the record number of each loaded row.
  void SetListaChaveRecnoExistentes();
  // Moves prDAOPlano to the loaded row of key prChave of prCodPlano (when above 0) or of the row
  // matched last, and answers its record number. A row whose key differs from prChave is still
  // used and goes to the wrong-key lines (prDAORegistro names the record being changed, may be
  // nil). A key that is not loaded raises.
  int GetRecnoListaChavesExistentes(int prChave, TDAOFactory* prDAOPlano, TDAOFactory* prDAORegistro,
                                    int prCodPlano = 0);
  // Rows loaded with a filter count of 0 ("Plano p, chave k"), which match lines of any kind; the
  // loader reports them to the run's inconsistency list when it has one.
  const std::vector<std::string>& GetLinhasSemQtdFiltro() const { return FLinhasSemQtdFiltro; }

  // ---- matching ----
  // The key of the first row of plan prCodPlaTroca (every loaded plan when not above 0) whose set
  // filters all fit the line prParametro, 0 when none. prDAORegistro is the stored line of a period
  // run (Reducao Z marks), prListaSql the run's statements; both may be nil.
  int GetChaveAcoes(TParametroFiltroTroca* prParametro, int prCodPlaTroca, TDAOFactory* prDAORegistro = nullptr,
                    TStringList* prListaSql = nullptr);
  // Empties and frees the product caches, built again by the next product test.
  void clearCacheAcoes();

  // ---- logs and questions ----
  // Adds the template lines of the kinds to the log (none are kept in this system).
  void MensagemLog(int prChaveLanc, int prOrdem, int prOrdemProd, int prChavePlano);
  std::string ReplaceMensagemLog(const std::string& prTipo, int prChaveLanc, int prOrdem, int prOrdemProd,
                                 int prChavePlano);
  // With the marker file in the program folder, saves the applied-exchange log under the data
  // folder's "Integracao/Importacao/Plano de troca" (or "Consulta/Plano de troca").
  void SalvaLogImportacao();
  void SalvaLogConsulta();
  // Saves the wrong-key lines, marker or not (the finish step of a run; also called by Finaliza).
  // A file that cannot be written raises.
  void GravaListaChavesErradas();
  // The finish step of a run: the wrong-key lines are written and forgotten.
  void Finaliza() { GravaListaChavesErradas(); }
  // Whether the company's latest automatic cost-centre plan up to the run's month belongs to its
  // cost centre.
  bool GetPlanoCCAuto();
  // True when a withholding box of the screen is ticked.
  bool TemRetencoes();
  // True when the box of prCampo was handed over and is ticked.
  bool isCampoFiltroChecked(TCamposCheckFiltro prCampo);
  // True when the nature list of row (prPlano, prChave) holds natures flagged as returns; their
  // codes, as "(12,22)", are then in ListaCFOP (else it is empty).
  bool VerificaListaCFOP(int prPlano, int prChave);
  const std::string& ListaCFOP() const { return FListaCFOP; }
  // Whether the company's EFD Contribuicoes parameters of the current month use kind 2 with credit
  // on returns.
  bool VerificaParametroDevolucao();
  // True when the current row carries a withholding or deduction action.
  bool GetPossuiAcoesReteDed();
  // Attention lines for natures and NCMs of the current row that are not registered.
  void GetInconsistenciaRegistroDAO(TInconsistencias_KVT* prLista) override;

  // Whether the first wrong-key line of a run is also shown as an error dialog (an installation
  // setting, off unless the host turns it on; never shown in an unattended run).
  static void SetAvisaChaveIndevida(bool prAvisa);
  static bool GetAvisaChaveIndevida();

  // ---- setters ----
  void SetAplicouAcaoAliqICMS(bool v) { FAplicouAcaoAliqICMS = v; }
  void SetAplicouAcaoBaseICMS(bool v) { FAplicouAcaoBaseICMS = v; }
  void SetAplicouAcaoValorICMS(bool v) { FAplicouAcaoValorICMS = v; }
  void SetChave(int v) { FChave = v; }
  void SetCodEmp(int v) { FCodEmp = v; }
  void SetCodPlaTroca(int v) { FCodPlaTroca = v; }
  void SetDAOEmpresaSQL(TEmpresasMGR* v) { FDAOEmpresaSQL = v; }
  void SetDataIni(TEdit_Date_Padrao_KVT* v) { FDataIni = v; }
  void SetDataFin(TEdit_Date_Padrao_KVT* v) { FDataFin = v; }
  void SetFiltrosTelaTroca(TFiltrosTelaTroca* v) { FFiltrosTelaTroca = v; }
  void SetInconsistencias(TInconsistencias_KVT* v) { FInconsistencias = v; }
  void SetListaAcoes(TStringList* v) { FListaAcoes = v; }
  void SetListaChavesReducaoZImportacao(TStringList* v) { FListaChavesReducaoZImportacao = v; }
  // Also empties the dictionary handed over.
  void SetListaProdutosExistentes(std::map<std::string, std::string>* v) {
    FListaProdutosExistentes = v;
    if (v) v->clear();
  }
  void SetParticipantes(TOKA_BASE_TPLANOACOESTROCA_F11MGR* v) { FParticipantes = v; }
  void SetNCM(TOKA_BASE_TPLANOACOESTROCA_F11MGR* v) { FNCM = v; }
  void SetPlanoTrocaNaConsulta(bool v) { FPlanoTrocaNaConsulta = v; }
  void SetSLMsgBaixaAgrupada(TStringList* v) { FSLMsgBaixaAgrupada = v; }
  void SetSLSql_BeforePreContab(TStringListSQL* v) { FSLSql_BeforePreContab = v; }
  void SetMensagemTrocaAbortada(const std::string& v) { FMensagemTrocaAbortada = v; }
  void SetTrocaAbortada(TTrocaAbortada v) { FTrocaAbortada = v; }
  void SetTipoIntImp(TTipoIntImp* v) { FTipoIntImp = v; }

  // ---- readers ----
  int GetCodEmp() const { return FCodEmp; }
  int GetReferencia() const { return FReferencia; }
  int GetCodPlaTroca() const { return FCodPlaTroca; }
  TTrocaAbortada GetTrocaAbortada() const { return FTrocaAbortada; }
  TOKA_BASE_TPLANOACOESTROCAMGR* GetDAOAcoesExistentes() const { return FDAOAcoesExistentes; }
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* GetParticipantes() const { return FParticipantes; }
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* GetNCM() const { return FNCM; }
  TAcoesExistentes* GetPlanoAtual() const { return FPlanoAtual; }
  TStringList* GetListaPlaTrocas() const { return FListaPlaTrocas.get(); }
  TStringList* GetListaPlanoAcoes() const { return FlistaPlanoAcoes.get(); }
  TStringList* GetListaChavesErradas() const { return FListaChavesErradas.get(); }
  TStringList* GetListaChavesReducaoZImportacao() const { return FListaChavesReducaoZImportacao; }
  TStringList* GetListParametro() const { return FListParametro.get(); }
  TStringList* GetListaAcoes() const { return FListaAcoes; }
  // The gate text of the matched row (its key and prSufixo). Row keys are numbered per plan: when the
  // manager holds rows of several plans, the text starts with the matched row's plan ("7:12_...").
  std::string TextoPortao(int prChave, const std::string& prSufixo) const;
  int GetIndiceProximoPlano() const { return FIndiceProximoPlano; }
  bool GetPossuiDadosC195C197() const { return FPossuiDadosC195C197; }
  bool GetPossuiDadosC595C597() const { return FPossuiDadosC595C597; }
  int GetAgrupProdC197() const { return FAgrupProdC197; }
  int GetAgrupProdC597() const { return FAgrupProdC597; }
  int GetLancarEmICMSAcao() const { return FLancarEmICMSAcao; }
  int GetLancarEmIPIAcao() const { return FLancarEmIPIAcao; }
  int GetValorICMSSTAcao() const { return FValorICMSSTAcao; }
  bool GetZerarVlr() const { return FZerarVlr; }
  // The number of loads that ran a query (the skipped ones do not count).
  int GetQtdCargas() const { return FQtdCargas; }

  // Handed by the period run (written directly): entries to re-account and payment-condition
  // changes, key text to a TAcoesObj; not owned.
  TStringList* FListaChavesContabilizar = nullptr;
  TStringList* FListaChavesCondPgto = nullptr;

private:
  // Matching (its own file).
  void preencheListaPlanoAcoes(TOKA_BASE_TPLANOACOESTROCA* prLinhas);
  void preenchePropriedades();
  void SetProdutosEntrada(int prCodPlaTroca, const std::string& prWhere, int prReferencia);
  void VerificaChavesParaContabilizar(TAcoesExistentes* prPlano, TParametroFiltroTroca* prParam);
  void PreencheCamposPlanoAtual(TAcoesExistentes* prPlano);
  void MarcaReducaoZ(TAcoesExistentes* prPlano, TParametroFiltroTroca* prParam, TDAOFactory* prDAORegistro,
                     TStringList* prListaSql);
  bool TestaLinha(TAcoesExistentes* prPlano, TParametroFiltroTroca* prParam);
  int TestaProduto(TAcoesExistentes* prPlano, TParametroFiltroTroca* prParam, const std::string& prNome);
  std::string ClassificacaoNatureza(int prCodNat);
  bool NCMDaListaCobre(TAcoesExistentes* prPlano, const std::string& prClassificacao);
  // Loading.
  void AdicionaChaveErrada(TDAOFactory* prDAOPlano, TDAOFactory* prDAORegistro, int prChave);
  std::string ArquivoLog(const std::string& prPasta, const std::string& prSufixo) const;
  // The existing natures loaded by this manager itself (nullptr before any).
  TNaturezaOperacaoMGR* NaturezasProprias() const;

  // Memo of the matching: parameter text -> TObjItem (owned).
  std::unique_ptr<TStringList> FListParametro;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;            // handed by the period run
  TInconsistencias_KVT* FInconsistencias = nullptr;  // handed by the period run
  TFiltrosTelaTroca* FFiltrosTelaTroca = nullptr;    // handed by the host
  int FCodEmp = 0;
  TStringList* FListaAcoes = nullptr;  // gate texts: FListaAcoesPropria, or a list the host handed
  std::unique_ptr<TStringList> FListaAcoesPropria;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;  // handed by the period run
  TEdit_Date_Padrao_KVT* FDataFin = nullptr;
  std::unique_ptr<TStringList> FListaChaveRecno;  // plan.key -> TGuardaRecno (owned)
  int FChave = 0;
  TTipoIntImp* FTipoIntImp = nullptr;           // handed by the period run; nil at import
  std::unique_ptr<TStringList> FCacheNATOP;     // nature code -> TValor with its classification
  std::unique_ptr<TStringList> FlistaPlanoAcoes;  // plan|key -> TAcoesExistentes, load order (owned)
  mutable int FContagemVariosPlanos = -1;          // FlistaPlanoAcoes count FVariosPlanos was read at
  mutable bool FVariosPlanos = false;
  std::map<int, std::string> FListaProp;          // filter property index -> upper-case name
  std::map<std::string, char> FListaTypes;        // upper-case name -> first letter
  int FCountP = 0;
  const TPropriedadeFiltroTroca* FPropList = nullptr;  // the filter's property table (static)
  TSQLMGR* FConfigEmp = nullptr;                       // owned (component child)
  TNCMMGR* FDAONCM = nullptr;                          // owned (component child)
  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesExistentes = nullptr;  // owned (component child)
  TOKA_BASE_TSUBTRACAOBCMGR* FDAOSubtracaoBC = nullptr;          // of the consultation list
  TOKA_BASE_TSOMABCMGR* FDAOSomaBC = nullptr;                    // of the consultation list
  TNaturezaOperacaoMGR* FDAONatOpe = nullptr;                    // of the consultation list
  TCADPRO_VINCMGR* FDAOProdutos = nullptr;                       // of the consultation list
  TOKA_BASE_TTABCSTICMSMGR* FDAOOKA_BASE_TTABCSTICMS = nullptr;  // owned (component children)
  TOKA_BASE_TTABCSTCOFMGR* FDAOOKA_BASE_TTABCSTCOF = nullptr;
  TOKA_BASE_TTABCSTPISMGR* FDAOOKA_BASE_TTABCSTPIS = nullptr;
  TOKA_BASE_TTABCSTIPIMGR* FDAOOKA_BASE_TTABCSTIPI = nullptr;
  // The script builders, created on first need with this manager as owner (component children).
  TDadosScriptSped* FDadosScriptSped = nullptr;
  TDadosScriptRetencaoSer* FDadosScriptRetSer = nullptr;
  TDadosScriptF500* FDadosScriptF500 = nullptr;
  TDadosScriptLancProduto* FDadosScriptLancProduto = nullptr;
  TDadosScriptItemLancamento* FDadosScriptItemLancamento = nullptr;
  TDadosScriptLancamento* FDadosScriptLancamento = nullptr;
  TDadosScriptRedZPerfilA* FDadosScriptRedZPerfilA = nullptr;
  TDadosScriptRedZPerfilB* FDadosScriptRedZPerfilB = nullptr;
  TDadosScriptRedZVarCFOP* FDadosScriptRedZVarCFOP = nullptr;
  std::unique_ptr<TStringListSQL> FSLSql;
  TStringListSQL* FSLSql_BeforePreContab = nullptr;  // handed by the period run
  std::unique_ptr<TStringList> FListaCamposTerProd;
  std::unique_ptr<TStringList> FListaProdPlano;  // plan|key -> product code
  std::unique_ptr<TStringList> FListaProdBase;   // participant and product texts -> product code
  TNaturezaOperacaoMGR* FDAONaturezaOperacao = nullptr;  // owned (component child)
  TTrocaAbortada FTrocaAbortada = trocaNenhum;
  std::string FMensagemTrocaAbortada;
  std::map<std::string, std::string>* FListaProdutosExistentes = nullptr;  // handed by the importer
  int FTipoLan = 0;
  TAcoesExistentes* FPlanoAtual = nullptr;  // one of FlistaPlanoAcoes
  std::unique_ptr<TFiltro> FFiltro;         // filter SQL of the builders, created on first need
  bool FCalculouFreteSaida = false, FCalculouFreteEntrada = false;
  bool FCalculouDifalSaida = false, FCalculouDifalEntrada = false;
  TStringList* FListaChavesReducaoZImportacao = nullptr;  // FListaReducaoZPropria or the host's
  std::unique_ptr<TStringList> FListaReducaoZPropria;
  TOKA_INT_TSPED_PIS_COFINSMGR* FDAOIntEmp = nullptr;  // owned (component child)
  TDadosScriptM220620* FDadosScriptLanM220620 = nullptr;
  std::string FWhereCacheProdutosEntrada;
  int FCodPlaTroca = 0;
  int FReferencia = 0;
  TStringListWriter* FChavesAplicadasPlanoTroca = nullptr;  // owned (component child)
  std::string FMensagemAntProd, FMensagemAntItem, FMensagemAntLanc, FMensagemAntRedZ;
  std::unique_ptr<TStringList> FMensagemAntProdList, FMensagemAntItemList, FMensagemAntLanList,
      FMensagemAntRedZList;
  bool FAddMensagem = false;
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* FParticipantes = nullptr;  // owned (component child)
  TOKA_BASE_TPLANOACOESTROCA_F11MGR* FNCM = nullptr;            // owned (component child)
  bool FPlanoTrocaNaConsulta = false;
  std::string FListaCFOP;
  std::unique_ptr<TStringList> FListaChavesErradas;
  TStringList* FSLMsgBaixaAgrupada = nullptr;  // FSLMsgBaixaAgrupadaPropria or the host's
  std::unique_ptr<TStringList> FSLMsgBaixaAgrupadaPropria;
  bool FZerarFCP = false;
  std::unique_ptr<TStringList> FListaPlaTrocas;
  int FIndiceProximoPlano = 0;
  bool FPossuiDadosC195C197 = false, FPossuiDadosC595C597 = false;
  int FAgrupProdC197 = 0, FAgrupProdC597 = 0;
  int FLancarEmICMSAcao = 0, FLancarEmIPIAcao = 0;
  int FValorICMSSTAcao = 0;
  bool FZerarVlr = false;
  bool FAplicouAcaoAliqICMS = false, FAplicouAcaoValorICMS = false, FAplicouAcaoBaseICMS = false;
  // What the loaded rows were asked for (company|month|plan|kind|key), empty before a load.
  std::string FCargaAtual;
  int FQtdCargas = 0;
  std::vector<std::string> FLinhasSemQtdFiltro;

  // ==== script utilities and applied-exchange log (uOKA_BASE_TPLANOACOESTROCADBMGRUtilitarios.cpp) ====
public:
  // Only when this manager belongs to a period run (its owner) and prTipoLan is tltEntradas or
  // tltSaidas: appends to the run's statement list the statements that refill, for this manager's
  // session, the freight work table (entry's product-line total and the header freight still to
  // spread) of the run's entries of the company. Nothing runs here.
  void AddScriptFrete(TTipoLancTroca prTipoLan);
  // As AddScriptFrete, for the ICMS rate differential shares of each item and product line (the
  // rounding remainder of an item goes to its last product line).
  void AddScriptIcmsDifal(TTipoLancTroca prTipoLan);
  // The freight and toll totals of the D130 rows of every document of the company (a select to
  // join by BDCODEMP, BDCHAVE).
  std::string GetJoinD130() const { return SQLJoinD130().Texto(); }
  TTextoSQL SQLJoinD130() const;
  // Adds one line to the applied-exchange log when the marker file is in the program folder; with
  // prPodeTrocar the line also becomes the last message of its kind of target (prCompl).
  void AddTroca(TTipoLancTroca prTipoMov, int prChaveMov, int prOrdemMov, int prOrdemProd, int prChaveTroca,
                int prChaveTrocaLista, const std::string& prCompl, int prTipLan, bool prPodeTrocar);
  // Splits the service item line's accounting value less prBaseISS between its ISS-exempt and
  // other amounts, by the current plan row's BDLANCAREMISSACAO (never below 0). The caller posts.
  void AjustaIsentasOutrasISS(TDAOFactory* prDAOItem, Currency prBaseISS);
  // With a payment condition other than 1 (in installments), removes from the header's installment
  // aggregate the installments of the header's entry staged in the import's session. Stored rows
  // and rows of other entries or sessions stay; nothing is written until the caller commits.
  void AjustaParcelasImportacao(TDAOFactory* prCabecalho, int prCondPgto);

  // Readers of the log (nullptr before the first line).
  TStringListWriter* GetChavesAplicadasPlanoTroca() const { return FChavesAplicadasPlanoTroca; }
  const std::string& GetMensagemAntProd() const { return FMensagemAntProd; }
  const std::string& GetMensagemAntItem() const { return FMensagemAntItem; }
  const std::string& GetMensagemAntLanc() const { return FMensagemAntLanc; }
  const std::string& GetMensagemAntRedZ() const { return FMensagemAntRedZ; }

private:
  // Whether the marker file that switches the applied-exchange log on is in the program folder.
  static bool LogPlanoAtivo();
  // The run's statement list when this manager belongs to a period run, else nullptr.
  TStringList* ListaSqlDaExecucao() const;
  // Appends the statement composed in FSLSql to prLista and clears the buffer.
  void AdicionaScript(TStringList& prLista, const TTextoSQL& prSQL);
  // ==== end of script utilities and applied-exchange log ====

  // ==== rows of an imported item line: SPED, adjustments, F500, withholdings (…DBMGRLinhasImportacao.cpp) ====
public:
  // Reads into the pass's withholding values what the entry's stored or staged rows hold: withheld
  // amounts, revenue codes and natures of income of prDAORet, INSS and its code of prDAODed (each
  // may be nil; rows located by the item's company and key).
  void LeDadosRet(TDAOFactory* prDAOItem, TDAOFactory* prDAORet, TDAOFactory* prDAODed, TValoresPassePlano& prValores);
  // Writes the pass's values into the SPED register row prDAOSped (already in edit or append state)
  // and posts it.
  void SetDadosSped(TDAOFactory* prDAOSped, TDAOFactory* prDAOItem, const TValoresPassePlano& prValores,
                    int prChaveAcoes);
  // Appends to the entry a D195 observation and its D197 adjustment (prDAOSped a D100 manager), or a
  // C595 observation and its C597 adjustment (prDAOSped a C500 manager). Nothing without the managers.
  void SetDadosSpedBlocoD(TDAOFactory* prDAOSped, TDAOFactory* prDAOItem, const TValoresPassePlano& prValores,
                          int prChaveAcoes);
  void SetDadosSpedBlocoC595(TDAOFactory* prDAOSped, TDAOFactory* prDAOItem, const TValoresPassePlano& prValores,
                             int prChaveAcoes);
  // Resolves the PIS/COFINS of the F500 manager's current row and rewrites it, unless every CST,
  // rate, base and value resolves to 0 (SkipF500).
  void SetF500(TDAOFactory* prDAOF500, TValoresPassePlano& prValores, int prChaveAcoes, TTipoLancTroca prTipoLan,
               TValoresCalcBC* prCalculo);
  static bool SkipF500(const TValoresPassePlano& prValores);
  // Writes the entry's withholding row (prDAORet) and INSS-deduction row (prDAODed) from the pass's
  // values when the matched row asks for them; prServico: the service entries' variant.
  void SetDadosRet(TDAOFactory* prDAOItem, TDAOFactory* prDAORet, TDAOFactory* prDAODed,
                   const TValoresPassePlano& prValores, int prChaveAcoes, bool prServico);

private:
  // Appends the observation and its adjustment of SetDadosSpedBlocoD / SetDadosSpedBlocoC595.
  void AdicionaObservacaoAjuste(TDAOFactory* prObs, TDAOFactory* prAju, TDAOFactory* prDAOItem, bool prC595,
                                bool prOrigemEntrada, int prCodObs, int prCodAju, const std::string& prDescCompl,
                                bool prBeneficio, Currency prAliq, Currency prBase, Currency prValor, int prModoValor);
  // Stamps a row appended for the import with its session: the target's own, else the item's
  // header's, else this manager's.
  void CarimbaSessao(TDAOFactory* prDAO, TDAOFactory* prDAOItem);
  // The company's EFD-Contribuicoes parameters of the month of the entry's emission date, read again
  // only when the company or the month changes; nullptr without a row.
  TOKA_INT_TSPED_PIS_COFINSMGR* ParametrosEFDContribuicoes(TDAOFactory* prDAOItem);
  int FEmpIntEmp = 0, FRefIntEmp = 0;  // what FDAOIntEmp holds
  bool FTemIntEmp = false;
  // ==== end of rows of an imported item line ====

  // ==== action value resolvers (…DBMGRResolvedores.cpp) ====
  // Each takes the key of the matched row (prChaveAcoes, 0 when none matched; the loaded rows are
  // then moved to that row of the current plan) and the line's current value, and answers the value
  // the line carries after the plan: the current one when the row's mode keeps it (or is a mode the
  // resolver does not know). Amounts a resolver computes come at two decimals, cut when the
  // company's BDNAOARREDONDAVLRPLANO is "TRUE", else rounded halves away from zero. Variant answers
  // are Null for a code of 0. Unknown column names raise.
public:
  // The word of the tax in the row's column names ("Cofins"), empty for a number outside the list.
  std::string GetDescImposto(TImpostoTroca prImposto);
  // A column of the company's settings row at the workstation's month (else the earliest after it),
  // read once in the manager's life; Null without a row or such a column.
  Variant GetConfiguracaoEmpresa(const std::string& prField);
  // True only for a setting whose text, upper-cased, is "TRUE".
  bool GetConfiguracaoEmpresaBool(const std::string& prField);
  // The rate mode of the current row (ISS and withheld ISS stored one lower: 0 1 2 3 4 -> 0 1 3 4 5):
  // 0 keep, 1 registry, 2 NCM table, 3 zero, 4 the row's rate, 5 the row's rate per unit.
  int GetAcaoAliquota(TImpostoTroca prImposto);
  // prCodProdVinc with prProdVinc: the line's product of the registry object prDAOProduto (may be
  // nil); prFormaTributacao 2 reads the NCM's real-profit PIS/COFINS rates, others the presumed.
  Currency GetAliquota(int prChaveAcoes, Currency prAliqLay, TImpostoTroca prImposto, int prCodProd,
                       const std::string& prCodProdVinc, bool prProdVinc, TCADPRO_VINCMGR* prDAOProduto, int prNCM,
                       int prFormaTributacao, int prCodAtvM);
  Currency GetValor(int prChaveAcoes, Currency prValorLay, TImpostoTroca prImposto, Currency prAliquota,
                    Currency prBase);
  // prValores (may be nil) are the line's amounts for a composed base; prDAOItem (may be nil) the
  // line whose BDREDBCICMS takes the row's base reduction.
  Currency GetBaseCalc(int prChaveAcoes, Currency prBaseLay, TImpostoTroca prImposto, TValoresCalcBC* prValores,
                       Currency prAliquota, Currency prValorImposto, TDAOFactory* prDAOItem,
                       Currency prVlrICMSOriginal, Currency prVlrIPIOriginal, TTipoLancTroca prTipoLan);
  // prTipoServico: the service document's kind (0 when the line is not a service).
  Variant GetCST(int prChaveAcoes, int prCSTLay, TImpostoTroca prImposto, TTipoLancTroca prTipoLan, int prCodProd,
                 const std::string& prCodProdVinc, bool prProdVinc, TCADPRO_VINCMGR* prDAOProduto, int prNCM,
                 int prTipoServico);
  // prDAOProduto: the product line (may be nil), whose BDPISCOFQTD is kept by a row without a rate mode.
  bool GetImpPorQuantidade(int prChaveAcoes, TImpostoTroca prImposto, TDAOFactory* prDAOProduto);
  bool GetZerar(int prChaveAcoes);
  // PIS and COFINS natures of credit (prDebCred "C") or of revenue (anything else).
  Variant GetNatureza(int prChaveAcoes, int prNaturezaLay, const std::string& prDebCred, TImpostoTroca prImposto);
  Variant GetCodNatLANCACAO(int prChaveAcoes, int prCodNatLay);
  int GetCodNatFrete(int prChaveAcoes, int prCodNatFreteLay);
  // The row's nature of income only inside its validity window at prData (0: not checked).
  Variant GetCodNatRend(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto, TDateTime prData);
  Variant GetCodReceita(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto);
  int GetCampoRet(int prChaveAcoes, const std::string& prCampo, int prValorPadrao);
  int GetCondPgto(int prChaveAcoes, int prCondPgtoLay);
  std::string GetSerie(int prChaveAcoes, const std::string& prSerieLay);
  int GetIndicadorFrete(int prChaveAcoes, int prIndFreteLay);
  int GetIndicadorFreteC100(int prChaveAcoes, int prIndFreteLay);
  // Whether the nature is one of the return CFOPs whose registry row is flagged as a return.
  bool GetNaturezaDevolucao(int prCodNat);
  // The adjustment-record columns of the row: texts for a statement with prInsert ("cast(... as
  // ...)", null when not set), else the code (empty when not positive) or the text.
  std::string GetCODAJUC197(int prChaveAcoes, bool prInsert = false);
  std::string GetCODAJUC597(int prChaveAcoes, bool prInsert = false);
  std::string GetCODOBSC195(int prChaveAcoes, bool prInsert = false);
  std::string GetCODOBSC595(int prChaveAcoes, bool prInsert = false);
  std::string GetDESCCOMPLC197(int prChaveAcoes, bool prInsert = false);  // quoted for SQL
  std::string GetDESCCOMPLC597(int prChaveAcoes, bool prInsert = false);  // unquoted without prInsert
  int GetCODAJUD197(int prChaveAcoes);
  int GetCODOBSD195(int prChaveAcoes);
  std::string GetDESCCOMPLD197(int prChaveAcoes);
  bool GetBENEFICIO(int prChaveAcoes, bool prInsert = false);
  bool GetBENEFICIOC597(int prChaveAcoes, bool prInsert = false);
  bool GetBENEFICIOD197(int prChaveAcoes, bool prInsert = false);
  // The installment plan of a document paid in installments (prDaoLanc: its header): the row's when
  // it differs from the line's; the document's installments of its session are then deleted, or
  // kept (and so the line's plan) when the row says so.
  int GetCODIGOPLA(int prChaveAcoes, int prCODIGOPLALay, TDAOFactory* prDaoLanc);
  // The rural-producer contributions of the header prLanc (an entry or an exit) over its value and
  // the product line's (prProd, may be nil); nothing unless the screen's Funrural box (when there
  // is a screen) is ticked. An exit takes them only when its company's tax class is 6, 7, 21 or 22.
  void SetDadosFunRural(TDAOFactory* prLanc, TDAOFactory* prProd, int prChaveAcoes);
  // A row whose ICMS-ST value mode is 3 clears the substitute and substituted amounts of the item's
  // retained-ICMS row.
  void SetDadosImpSP(TDAOFactory* prItem, int prChaveAcoes);

  // The kind of line being resolved (the appliers copy the filter's kind after a match).
  void SetTipoLan(int v) { FTipoLan = v; }
  int GetTipoLan() const { return FTipoLan; }
  // Raised by a resolver that changed the ICMS CST or rate, or the FCP rate, base or value; only the
  // appliers lower it.
  bool GetZerarFCP() const { return FZerarFCP; }
  void SetZerarFCP(bool v) { FZerarFCP = v; }
  bool AplicouAcaoAliqICMS() const { return FAplicouAcaoAliqICMS; }
  bool AplicouAcaoValorICMS() const { return FAplicouAcaoValorICMS; }
  bool AplicouAcaoBaseICMS() const { return FAplicouAcaoBaseICMS; }

private:
  // Moves the loaded rows to key prChaveAcoes of the current plan (prDAORegistro names the line).
  void PosicionaAcoes(int prChaveAcoes, TDAOFactory* prDAORegistro);
  // The loaded rows' current column prCampo.
  TField& CampoAcao(const std::string& prCampo);
  // prPercentual % of prValor at two decimals by the company's rule.
  Currency DuasCasasPlano(Currency prValor, Currency prPercentual);
  Currency BaseComposta(int prChaveAcoes, TImpostoTroca prImposto, TValoresCalcBC* prValores, TDAOFactory* prDAOItem,
                        Currency prVlrICMSOriginal, Currency prVlrIPIOriginal, TTipoLancTroca prTipoLan);
  // The registry row of the product (prDAOProduto searched, or a query of the company's product);
  // nullptr when none. A query is kept in FProdutoConsulta.
  TDAOFactory* RegistroProduto(int prCodProd, const std::string& prCodProdVinc, bool prProdVinc,
                               TCADPRO_VINCMGR* prDAOProduto);
  std::string AjusteTexto(int prChaveAcoes, const char* prColuna, bool prInsert, bool prCodigo, bool prAspas);
  bool AjusteBooleano(int prChaveAcoes, const char* prColuna);

  TSQLMGR* FProdutoConsulta = nullptr;                // owned (component child)
  TOKA_BASE_TSOMABCMGR* FSomaBCPropria = nullptr;      // owned; used without a consultation list
  TOKA_BASE_TSUBTRACAOBCMGR* FSubtracaoBCPropria = nullptr;
  int FConfigEmpEmpresa = -1;  // the company whose settings FConfigEmp holds
  // ==== end of the action value resolvers ====
  // ---- consultation of a plan's rows (uOKA_BASE_TPLANOACOESTROCADBMGRConsulta.cpp) ----
public:
  // The consultation of the rows of plan prCodPlaTroca (0 or below: every plan) with descriptions
  // next to the codes and, per tax, the amounts each row adds to and subtracts from a composed base.
  // prFiltro (a condition) and prOrdem (an order) are built by the program; each goes to the plan
  // rows' level (prFiltroNoPlano, prOrdemNoPlano) or to the level of the sums.
  static std::string GetSQLConsulta(int prCodPlaTroca, const TTextoSQL& prFiltro, const TTextoSQL& prOrdem,
                                    bool prFiltroNoPlano, bool prOrdemNoPlano);
  // Opens the consultation of plan prCodPlaTroca in this manager at the host's reference.
  void Select_Consulta(int prCodPlaTroca, const TTextoSQL& prFiltro);
  // The incremental search of a consultation grid: the statement of the plan shown by the first
  // consultation frame among prSender's owners, with the typed text searched in column
  // prCampoFiltro and ordered by prCampoOrdem (both columns of that grid); empty when the frame
  // does not show plan rows. The typed text is always a quoted value.
  static std::string GetSQLConsultaF9(TComponent* prSender, const std::string& prCampoOrdem, const std::string& prFiltro,
                                      bool prAscendente, bool prSomenteEstrutura, int prReferencia,
                                      bool prQualquerParte, const std::string& prCampoFiltro,
                                      const std::string& prSelect);

  // ==== SQL value expressions (…DBMGRExpressoes.cpp) ====
  // The column expressions a period run writes into its UPDATE and INSERT ... SELECT statements for
  // the matched row prChaveAcoes: the same modes as the resolvers above, evaluated by the database
  // for each stored row. prApelidoTabela is the alias of the stored row in the caller's statement,
  // prField* its column names (plain SQL names: anything else raises). An empty answer leaves the
  // column out of an update; with prInsert the answers are typed literals instead ("cast(0 as
  // numeric(15,2))" for amounts, "cast(r as numeric(15,4))" for rates, "null" for codes). Amounts
  // come at two decimals, cut (TRUNC) when the company's BDNAOARREDONDAVLRPLANO is "TRUE", else
  // rounded (CAST). A key of 0 gives the empty answer.
public:
  TTextoSQL GetValorSql(int prChaveAcoes, TImpostoTroca prImposto, TTipoLancTroca prTipoLan, bool prBCTrocada,
                        const TValoresCalcBCSql* prValoresCalcBCSql, int prFormaTributacao,
                        const std::string& prFieldVlr, const std::string& prFieldBC, const std::string& prFieldAliq,
                        const std::string& prApelidoTabela, bool prAcaoItemLanc, const TTextoSQL& prSqlPrefixo,
                        const TTextoSQL& prSqlSufixo, bool prInsert, TSomaFrete prSomaFrete,
                        TComponent* prDadosScriptLanc, bool prIgnoraBCxAliq);
  // prLevarVazio: an insert keeps an empty answer empty.
  TTextoSQL GetAliquotaSql(int prChaveAcoes, TImpostoTroca prImposto, TTipoLancTroca prTipoLan, int prFormaTributacao,
                           const std::string& prFieldName, const std::string& prApelidoTabela, bool prInsert,
                           bool prLevarVazio);
  // prDadosScriptLanc (a product-line or item builder, may be nil) receives the ICMS base reduction.
  TTextoSQL GetBaseCalcSql(int prChaveAcoes, TImpostoTroca prImposto, TTipoLancTroca prTipoLan,
                           const TValoresCalcBCSql* prValoresCalcBCSql, int prFormaTributacao,
                           const std::string& prFieldBC, const std::string& prFieldVlr,
                           const std::string& prFieldAliq, const std::string& prApelidoTabela, bool prAcaoItemLanc,
                           const TTextoSQL& prSqlPrefixo, const TTextoSQL& prSqlSufixo, bool prInsert,
                           TSomaFrete prSomaFrete, TComponent* prDadosScriptLanc, bool prLevarVazio);
  // prTipLan: the entry kind of a stored service row (5 issued, else received).
  TTextoSQL GetCSTSql(int prChaveAcoes, TImpostoTroca prImposto, TTipoLancTroca prTipoLan,
                      const std::string& prFieldName, const std::string& prApelidoTabela, bool prInsert, int prTipLan);
  TTextoSQL GetNaturezaSql(int prChaveAcoes, TImpostoTroca prImposto, const std::string& prDebCre, bool prInsert);
  // The row's code, prCodLay when the row keeps it; Null for 0.
  Variant GetCodNatRendSql(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto);
  Variant GetCodReceitaSql(int prChaveAcoes, int prCodLay, TImpostoTroca prImposto);
  TTextoSQL GetImpPorQuantidadeSQL(int prChaveAcoes, TImpostoTroca prImposto, const std::string& prApelidoTabela,
                                   const std::string& prFieldName);
  TTextoSQL GetCampoRetSQL(int prChaveAcoes, const std::string& prCampo);
  TTextoSQL GetCodNatSql(int prChaveAcoes);
  // The row's series as stored (the caller writes it as a literal), empty when it keeps the line's.
  std::string GetSerieSql(int prChaveAcoes);
  // -1 when the row keeps the line's condition.
  int GetCondPgtoSql(int prChaveAcoes);
  TTextoSQL GetIndicadorFreteSql(int prChaveAcoes, bool prInsert);
  TTextoSQL GetIndicadorFreteSqlC100(int prChaveAcoes, bool prInsert);
  TTextoSQL GetCodNatFreteSql(int prChaveAcoes, bool prInsert);
  TTextoSQL GetCODOBSD195SQL(int prChaveAcoes, bool prInsert);
  TTextoSQL GetCODAJUD197SQL(int prChaveAcoes, bool prInsert);
  TTextoSQL GetDESCCOMPLD197SQL(int prChaveAcoes, bool prInsert);
  bool GetBENEFICIOD197SQL(int prChaveAcoes, bool prInsert);

  // The registry, NCM and plan-row columns the expressions name, as "TABLE.COLUMN", for every tax,
  // side and form of taxation: the vocabulary the schema must have.
  static std::vector<std::string> ColunasExpressoesSql();

private:
  // Moves the loaded rows to key prChaveAcoes when they stand on another key.
  void PosicionaAcoesSql(int prChaveAcoes);
  // The computed base of the row's sum and subtraction rows (empty when it has none).
  TTextoSQL BaseCompostaSql(int prChaveAcoes, TImpostoTroca prImposto, TTipoLancTroca prTipoLan,
                            const TValoresCalcBCSql* prValores, const std::string& prFieldBC,
                            const std::string& prApelidoTabela, const TTextoSQL& prSqlPrefixo,
                            const TTextoSQL& prSqlSufixo, TSomaFrete prSomaFrete);
  TTextoSQL FreteSql(const TTextoSQL& prCampo, const std::string& prApelidoTabela, TTipoLancTroca prTipoLan,
                     TSomaFrete prSomaFrete);
  TTextoSQL DifalSql(const std::string& prApelidoTabela, TTipoLancTroca prTipoLan, TSomaFrete prSomaFrete);
  // The sum and subtraction rows of the composed bases (the consultation list's, else the manager's own).
  TOKA_BASE_TSOMABCMGR* SomasBC();
  TOKA_BASE_TSUBTRACAOBCMGR* SubtracoesBC();
  // ==== end of SQL value expressions ====
  // ---- period run (TPlanoTrocaLancamentosMGR)
public:
  // The message the script builders left with the abort state.
  const std::string& GetMensagemTrocaAbortada() const { return FMensagemTrocaAbortada; }
  // ==== plans on an imported item line (uOKA_BASE_TPLANOACOESTROCADBMGRAplicaItem.cpp) ====
public:
  // Fills the filter values of the item line being imported (the writer's method).
  using TPreencheParametroFiltroTroca = std::function<void(TParametroFiltroTroca&)>;
  // Applies every plan of the plan list, in order, to the goods item line prDAO (positioned on the
  // line; its parent the entry header): each plan whose row fits the line, as the filler reads it
  // again after every matched plan, rewrites the line, the header, the SPED register row of
  // prDAOSped (a C100/C500/D100/D500/C850 manager, the header itself, or nil), the withholding and
  // deduction rows, the D195/C595 adjustments and the exit's F500 row. Rows are posted in their
  // managers, never committed; the item line is left in edit state for the caller, except with
  // prApenasSped, where the SPED register's current row is the one rewritten and every change to
  // the item line is cancelled. prVlrContabLay loses the accounting value an item zeroes.
  void AplicaAcoesItemLanc(TDAOFactory* prDAO, TDAOFactory* prDAOSped, TTipoLancTroca prTipoLan,
                           const TPreencheParametroFiltroTroca& prPreencherParametro,
                           TDadosComplementares prDadosComplementares, Currency& prVlrContabLay,
                           TDAOFactory* prDAORetLanc, TDAOFactory* prDAODedLanc, bool prApenasSped,
                           TDAOFactory* prDAOF500);

  // The service twin: the service line prDAO (its parent the entry header) gets its PIS, COFINS, ISS
  // and IRRF, nature and accounting value rewritten, with the header and the withholding (prDAORet)
  // and deduction rows. Without a withholding manager only the ISS is resolved besides the codes.
  // prVlrFrete is not used.
  void AplicaAcoesItemLancSer(TDAOFactory* prDAO, TDAOFactory* prDAORet, TTipoLancTroca prTipoLan,
                              const TPreencheParametroFiltroTroca& prPreencherParametro, Currency prVlrFrete,
                              TDAOFactory* prDAODedLanc, Currency& prVlrContabLay);

  // An observation row (prDAO, a C195 manager: C595 by its operation type; a D195 manager) in
  // append or edit state takes the observation of the matched rows that carry one for its kind.
  void SetDadosSpedC195(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro);
  void SetDadosSpedD195(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro);
  // Matches the line the filler describes against every plan of the list and applies nothing: the
  // register flags (PossuiDadosC195C197/C595C597, the groupings) then tell that line's actions, not
  // those of whatever line was matched last.
  void FiltraPlanosLinha(const TPreencheParametroFiltroTroca& prPreencherParametro);
  // An adjustment row (prDaoC197, a C197 manager: C597 when it says so) in append or edit state
  // takes rate, base, other amount, ICMS, code, benefit and text of the matched rows; the inputs
  // come from the product line prDAO when it is the entry's, else from the item line prDaoItem. A
  // row asking only for the observation sets the manager's flag and stops: the writer drops the
  // adjustment. Nothing is posted.
  void SetDadosSpedC197(TDAOFactory* prDaoC197, TDAOFactory* prDAO, TDAOFactory* prDaoItem, int prFormaTributacao,
                        TCADPRO_VINCMGR* prDAOCadProd, const TPreencheParametroFiltroTroca& prPreencherParametro,
                        TTipoLancTroca prTipoLan);

private:
  // Tries every plan of the plan list on the line the filler describes (read again after every
  // match), logging each attempt under prTexto (none when empty), and runs prPasse with the key of
  // each matched row (the loaded rows positioned on it) until prPasse answers false.
  void PercorrePlanosItemLanc(TTipoLancTroca prTipoLan, const std::string& prTexto,
                              const TPreencheParametroFiltroTroca& prPreencherParametro, TDAOFactory* prDAORegistro,
                              const std::function<bool(int, TParametroFiltroTroca&)>& prPasse);
  // The current plan row's column as text, empty when null.
  std::string TextoAcao(const char* prColuna);
  // The entry header's series, note value (less prZerado), payment condition and installment plan;
  // the header is prCabecalho, else the line's parent, positioned on the line's entry.
  void AplicaCabecalhoItemLanc(int k, TDAOFactory* prDAO, Currency prZerado, bool prZeraDesconto,
                               TDAOFactory* prCabecalho = nullptr);
  void AplicaPasseItemLancSer(int k, TDAOFactory* prDAO, TDAOFactory* prDAORet, TTipoLancTroca prTipoLan,
                              TDAOFactory* prDAODedLanc, Currency& prVlrContabLay);
  // One pass of a matched row k over the item line.
  void AplicaPasseItemLanc(int k, TDAOFactory* prDAO, TDAOFactory* prDAOSped, TTipoLancTroca prTipoLan,
                           const TDadosComplementares& prDados, Currency& prVlrContabLay, TDAOFactory* prDAORetLanc,
                           TDAOFactory* prDAODedLanc, bool prApenasSped, TDAOFactory* prDAOF500);
  // ==== end of plans on an imported item line ====
  // ==== header builder's questions (plans/scripts/DadosScriptLancamento.cpp) ====
public:
  // The list the grouped-settlement lines of the run go to (the host's, else the manager's own).
  TStringList* GetSLMsgBaixaAgrupada() const { return FSLMsgBaixaAgrupada; }
  // ==== end of header builder's questions ====

  // ==== plans on imported product lines, A170 rows and Reducao Z rows (…DBMGRAplicaProduto.cpp,
  // …DBMGRAplicaRedZ.cpp) ====
public:
  // Applies every plan of the plan list, in order, to the goods product line prDAO being imported
  // (positioned on the line, left in edit state for its writer): CSTs, rates, bases and values of
  // every tax, natures, FCP, the header prDaoLanc's series, payment condition and installment plan,
  // the entry's withholding (prDAORetLanc), INSS-deduction (prDAODedLanc) and C100/D100 complement
  // (prDAOSpedLanc) rows, and the rural-producer contribution. prTrocouCFOP tells whether a plan
  // changed the line's nature. prChaveSped (kept by the caller across the lines) takes prChaveLay
  // after a matched line: later lines of the same entry add to its mode-2 withholdings. The
  // complement's PIS/COFINS totals hold every line once: a matched line's share is replaced by its
  // values after the plans, lines no plan matched keep theirs. Rows appended carry the session.
  void AplicaAcoesMovProd(TDAOFactory* prDAO, TTipoLancTroca prTipoLan,
                          const TPreencheParametroFiltroTroca& prPreencherParametro, TCADPRO_VINCMGR* prDAOCadProd,
                          int prFormaTributacao, Currency prVlrFrete, TDAOFactory* prDaoLanc,
                          TDAOFactory* prDAOSpedLanc, bool& prTrocouCFOP, int& prChaveLay, int& prChaveSped,
                          TDAOFactory* prDAORetLanc, TDAOFactory* prDAODedLanc, TDateTime prDataNatRend);
  // The service twin over the A170 row prDAO (left in edit state): its PIS/COFINS, the item line
  // prDaoItemLanc of its order (IRRF, PIS/COFINS, its ISS and the exempt split; posted), the header
  // prDaoLanc and the withholding and deduction rows. The row's ISS share is the item's ISS in the
  // proportion of the row's value to the item's accounting value (none for an item worth 0).
  // prVlrFrete is not used.
  void AplicaAcoesMovProdSer(TDAOFactory* prDAO, TTipoLancTroca prTipoLan,
                             const TPreencheParametroFiltroTroca& prPreencherParametro, TCADPRO_VINCMGR* prDAOCadProd,
                             int prFormaTributacao, Currency prVlrFrete, TDAOFactory* prDaoLanc,
                             TDAOFactory* prDAORetLanc, bool& prTrocouCFOP, TDAOFactory* prDAODedLanc,
                             TDAOFactory* prDaoItemLanc);

private:
  void AplicaPasseMovProd(int k, TParametroFiltroTroca& p, TDAOFactory* prDAO, TTipoLancTroca prTipoLan,
                          TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao, Currency prVlrFrete,
                          TDAOFactory* prDaoLanc, TDAOFactory* prDAOSpedLanc, bool& prTrocouCFOP, int& prChaveLay,
                          int& prChaveSped, TDAOFactory* prDAORetLanc, TDAOFactory* prDAODedLanc,
                          TDateTime prDataNatRend, TEstadoMovProd& prEstado);
  void AplicaPasseMovProdSer(int k, TParametroFiltroTroca& p, TDAOFactory* prDAO, TTipoLancTroca prTipoLan,
                             TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao, TDAOFactory* prDaoLanc,
                             TDAOFactory* prDAORetLanc, bool& prTrocouCFOP, TDAOFactory* prDAODedLanc,
                             TDAOFactory* prDaoItemLanc, TEstadoMovProd& prEstado);
  // The withholding, deduction and complement rows of a product line after matched row k.
  void SetDadosDaoSpedLanc(int k, TDAOFactory* prDAO, TDAOFactory* prDaoLanc, TDAOFactory* prDAOSpedLanc,
                           TDAOFactory* prDAORetLanc, TDAOFactory* prDAODedLanc, const TValoresPassePlano& prValores,
                           int& prChaveLay, int& prChaveSped, TEstadoMovProd& prEstado);
  // The withholding and deduction rows of an A170 row after matched row k.
  void SetDadosDaoRetLanc(int k, TDAOFactory* prDAO, TDAOFactory* prDaoLanc, TDAOFactory* prDAORetLanc,
                          TDAOFactory* prDAODedLanc, const TValoresPassePlano& prValores, bool prPrimeiroItem,
                          TEstadoMovProd& prEstado);
  // The entry's withholding and INSS-deduction rows after matched row k of a product line
  // (prServico false) or an A170 row; prSoma: mode 2 adds to the entry's amounts.
  void GravaRetencoesProduto(int k, TDAOFactory* prDAO, TDAOFactory* prDaoLanc, TDAOFactory* prDAORetLanc,
                             TDAOFactory* prDAODedLanc, const TValoresPassePlano& prValores, bool prSoma,
                             bool prServico, TEstadoMovProd& prEstado);
  // The pass's withholdings (PIS, COFINS, CSLL, IRRF, INSS, ISS): rates by prAliquota from their
  // current values, then bases over the line's amounts prValores, then values.
  void ResolveRetencoesProduto(int k, TValoresPassePlano& prValores, TValoresCalcBC& prCalculo,
                               TTipoLancTroca prTipoLan,
                               const std::function<Currency(Currency, TImpostoTroca)>& prAliquota);
  // The amount a withholding column of prAlvo takes from prCalculado by the row's value mode: 0 keep,
  // 1 replace, 2 add to the entry's amount (replace when not prSomaAoAtual; a line's earlier share
  // is taken off first), other: add the product line's own column (prLinha), or to the target.
  Currency GetValorRetencao(int prChaveAcoes, TImpostoTroca prImposto, const char* prColuna, TDAOFactory* prAlvo,
                            TDAOFactory* prLinha, Currency prCalculado, bool prSomaAoAtual, TEstadoMovProd& prEstado);
  // Replaces the line's share of the complement row's PIS/COFINS totals by its current values (the
  // row positioned and edited by the caller unless prGrava).
  void SomaTotaisComplemento(TDAOFactory* prDAOSped, TDAOFactory* prDAO, TEstadoMovProd& prEstado, bool prGrava);
  // A column of the CST registry row of the code (registry read once), empty when not found.
  std::string ColunaRegistroCST(TImpostoTroca prImposto, const Variant& prCodigo, const char* prColuna);
  // Clears the CST text (and description) columns of prDAO and refills them from the registry row
  // of the code in column prCodigo.
  void RenovaTextoCST(TDAOFactory* prDAO, TImpostoTroca prImposto, const char* prCodigo, const char* prTexto,
                      const char* prDescricao);
  // ---- Reducao Z rows being imported (each row left in edit state for its writer)
public:
  // An item total by product, or by product and rate (C425 manager): CSTs, nature, PIS, COFINS and
  // ICMS rates, bases and values, and the nature of revenue with its official code and description.
  void AplicaAcoesRedZC425(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro,
                           TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao);
  // The same for a total subject to ISS: nothing of ICMS.
  void AplicaAcoesRedZC425ISS(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro,
                              TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao);
  // An item of a printer's document: an ICMS CST the row would clear is kept, PIS/COFINS CSTs are
  // taken as resolved; a nature none resolves becomes 0.
  void AplicaAcoesRedZC470(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro,
                           TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao);
  // An analytical row: the row's nature, the rate and the value over the row's base (kept).
  void AplicaAcoesRedZ490(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro);
  // An accounting line by CFOP: nature, ICMS and ICMS-ST, PIS and COFINS over its accounting value.
  void AplicaAcoesRedZVarCFOP(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro);
  // A total by ICMS rate: without prAlterar only FAliqICMSLay (each plan from the rate the previous
  // gave); with it, the written row of prDadosAlterar's company, key and order takes rate, base and
  // value (a plan is skipped when the row is not found).
  void AplicaAcoesRedZVarAliq(Currency& FAliqICMSLay, TDAOFactory* prDao,
                              const TPreencheParametroFiltroTroca& prPreencherParametro, bool prAlterar,
                              const TDadosVarAliqRedZ* prDadosAlterar);

private:
  void AplicaAcoesRedZItens(TDAOFactory* prDAO, const TPreencheParametroFiltroTroca& prPreencherParametro,
                            TCADPRO_VINCMGR* prDAOCadProd, int prFormaTributacao, bool prISS);
  // BDCODNATREC by the row's revenue-nature action; BDNATREC and BDDESNATREC from the revenue-nature
  // list prLista (the registry when there is none), 0 and empty for a code not found.
  void NaturezaReceitaRedZ(int k, TDAOFactory* prDAO, TDAOFactory* prLista);
  TSQLMGR* FNatRecConsulta = nullptr;  // owned (component child)
  // ---- product lines of stored entries in a period run (…DBMGRScriptsProduto.cpp)
public:
  // Registers with the period run the families that script the plan rows matched by goods product
  // lines and service A170 rows, and by the rows of Reducao Z readings (once per row, route and
  // run, as the run gates them).
  static void RegistraScriptsProduto();
  // The product-line builder of the matched row l.ChavePlano: every expression of the ticked tax
  // groups over the stored lines (alias mov), the zero flag; goods received that are returns also
  // get their M220/M620 adjustments when the company's parameters credit returns.
  void AplicaAcoesMovProdSql(const TLinhaPlanoPeriodo& l);
  // The same for A170 rows: PIS/COFINS (natures by the row's side) and the item's ISS with its
  // exempt and other amounts.
  void AplicaAcoesMovProdSerSql(const TLinhaPlanoPeriodo& l);
  // The stored Reducao Z readings: item totals (profiles B and C, with the totals by rate, the lines
  // by CFOP and, unless the company generates them, the analytical rows), the items of the
  // printer's documents (profile A), the lines by CFOP alone, and the F500 rows (only for a company
  // whose EFD Contribuicoes parameters of the month are cumulative).
  void AplicaAcoesRedZC425Sql(const TLinhaPlanoPeriodo& l);
  void AplicaAcoesRedZC470Sql(const TLinhaPlanoPeriodo& l);
  void AplicaAcoesRedZVarCFOPSql(const TLinhaPlanoPeriodo& l);
  void AplicaAcoesF500RedZSql(const TLinhaPlanoPeriodo& l);
  TDadosScriptRedZPerfilA* GetDadosScriptRedZPerfilA() const { return FDadosScriptRedZPerfilA; }
  TDadosScriptRedZPerfilB* GetDadosScriptRedZPerfilB() const { return FDadosScriptRedZPerfilB; }
  TDadosScriptRedZVarCFOP* GetDadosScriptRedZVarCFOP() const { return FDadosScriptRedZVarCFOP; }
  TDadosScriptLancProduto* GetDadosScriptLancProduto() const { return FDadosScriptLancProduto; }
  TDadosScriptM220620* GetDadosScriptM220620() const { return FDadosScriptLanM220620; }

private:
  TDadosScriptLancProduto* PreparaScriptLancProduto(const TLinhaPlanoPeriodo& l, TTipoLancTroca prTipoLan);
  void AplicaM220620Sql(const TLinhaPlanoPeriodo& l, TDadosScriptLancProduto* prDados);
  // After the product-line builder prDados wrote the row's lines: the item lines of the entries
  // (their natures, PIS and COFINS from the lines; goods also their Simples Nacional bases, their
  // DIFAL and anticipation rows and the automatic cost centres), and the entry headers (goods
  // received also losing the M220/M620 links of lines left without PIS and COFINS, prM220).
  void ScriptItensMovProd(const TLinhaPlanoPeriodo& l, TTipoLancTroca prTipoLan, TDadosScriptLancProduto* prDados,
                          bool prServico);
  void ScriptCabecalhoMovProd(const TLinhaPlanoPeriodo& l, TTipoLancTroca prTipoLan, TDadosScriptLancProduto* prDados,
                              bool prM220);
  // Hands a Reducao Z builder the run's inputs and starts it on the matched row.
  void EntregaEntradasRedZ(TDadosScriptRedZPadrao* prDados, const TLinhaPlanoPeriodo& l);
  // The applied-exchange line of a scripted Reducao Z row (prAplicou: the builder wrote something).
  void LogRedZ(const TLinhaPlanoPeriodo& l, const char* prRotulo, bool prAplicou);
  // The entry whose complement row the plans created, and whose withholdings an A170 row started.
  int FComplementoCriadoEmp = 0, FComplementoCriadoChave = 0;
  int FRetencaoSerEmp = 0, FRetencaoSerChave = 0;
  // ==== end of plans on imported product lines, A170 rows and Reducao Z rows ====

  // ==== plan scripts over stored item lines (…DBMGRScriptsItem.cpp, …DBMGRScriptsSped.cpp) ====
public:
  // A goods item line of a period run (prOwner the run, prDAOSqlLancamentos its selection on the
  // line, prParametroTroca the line's filter values): matches the line and, the first time a plan
  // row is met in the run, has the script builders append to prListaSqlTroca the statements of the
  // row's actions ticked on the screen: withholdings and deductions, SPED register rows, the exit's
  // F500 rows, the item lines and the entry headers. The statements cover every entry of the run the
  // row selects; a row met again only logs. Nothing is written to the database here.
  // prEditCodEmp is not used.
  void AplicaAcoesItemLanc(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos, const std::string& prSqlConsulta,
                           const TTextoSQL& prWhereSql, TTipoLancTroca prTipoLan,
                           TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca,
                           TEdit_Codigo_Search_KVT* prEditCodEmp);
  // The service twin (tltServicos): withholdings and deductions, the service item lines and the
  // entry headers; no SPED, F500, Simples Nacional or auxiliary-row statements.
  void AplicaAcoesItemLancSer(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos, const std::string& prSqlConsulta,
                              const TTextoSQL& prWhereSql, TTipoLancTroca prTipoLan,
                              TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca,
                              TEdit_Codigo_Search_KVT* prEditCodEmp);
  // The statements of plan row prChaveTroca, matched to the line and not scripted before in the run
  // (its gate already taken): what the two operations above do after their gate.
  void ScriptAcoesItemLanc(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos, const std::string& prSqlConsulta,
                           const TTextoSQL& prWhereSql, TTipoLancTroca prTipoLan,
                           TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca, int prChaveTroca);
  void ScriptAcoesItemLancSer(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos, const std::string& prSqlConsulta,
                              const TTextoSQL& prWhereSql, TTipoLancTroca prTipoLan,
                              TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca,
                              int prChaveTroca);
  // The SPED builder's expressions of row prChaveTroca for each document register family, and its
  // statements: the insert of the register rows the selected entries lack (C100, C500, D100, D400,
  // D500) and the C195 observations; then the update of the existing rows.
  void SetDadosSpedAplicaAcoesItemLancInsert(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos, int prChaveTroca,
                                             TStringList* prListaSqlTroca, TParametroFiltroTroca* prParametroTroca,
                                             TTipoLancTroca prTipoLan, const TTextoSQL& prWhereSql,
                                             const std::string& prSqlConsulta);
  void SetDadosSpedAplicaAcoesItemLancUpdate(TComponent* prOwner, TDAOFactory* prDAOSqlLancamentos, int prChaveTroca,
                                             TStringList* prListaSqlTroca, TParametroFiltroTroca* prParametroTroca,
                                             TTipoLancTroca prTipoLan, const TTextoSQL& prWhereSql,
                                             const std::string& prSqlConsulta);
  // The SPED part of a row matched by a goods product line: the register rows of the entries and
  // their C195/C197 and C595/C597 adjustments over the product lines (prAliqICMSNova: the lines'
  // rate after the row; prFreteC100: the C100 freight indicator too).
  void ScriptSpedMovProd(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                         TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca, int prChaveTroca,
                         const TTextoSQL& prAliqICMSNova, bool prFreteC100);
  // The ICMS base reduction the current row implies: -1 (left alone) without rows; 0 for base mode
  // 1 with no reduction; the row's reduction for mode 3; -1 otherwise.
  Currency getValorBC();

  // Registers with the period run the families of its goods and service item lines (done when the
  // program starts; a second call changes nothing).
  static void RegistraFamiliasScriptsItemLanc();

  // The builders of the run (nullptr until the first row that needed them).
  TDadosScriptSped* GetDadosScriptSped() const { return FDadosScriptSped; }
  TDadosScriptRetencaoSer* GetDadosScriptRetSer() const { return FDadosScriptRetSer; }
  TDadosScriptF500* GetDadosScriptF500() const { return FDadosScriptF500; }
  TDadosScriptItemLancamento* GetDadosScriptItemLancamento() const { return FDadosScriptItemLancamento; }
  TDadosScriptLancamento* GetDadosScriptLancamento() const { return FDadosScriptLancamento; }

private:
  // Matching, its log and the gate: the key of the row to script (its gate text then recorded),
  // 0 when the line matched none, no rows are loaded, or the row was scripted before in the run.
  int PortaoAcoesItemLanc(TTipoLancTroca prTipoLan, TParametroFiltroTroca* prParametroTroca);
  // The withholding builder wired to the run, and the expressions of the ticked withholding boxes
  // (prServico: the service variant), with its deduction and withholding statements. At item level
  // without prMapaProduto; with it, over the product lines (A170 rows) whose amounts it names.
  TDadosScriptRetencaoSer* ScriptRetencoesItemLanc(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                                                   TParametroFiltroTroca* prParametroTroca,
                                                   TStringList* prListaSqlTroca, int prChaveTroca, bool prServico,
                                                   const TValoresCalcBCSql* prMapaProduto = nullptr);
  // The item builder wired to the run (created for the company and kind on first need).
  TDadosScriptItemLancamento* BuilderItemLanc(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                                              TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca,
                                              bool prSessao);
  // The header step of a scripted row (the entry box ticked).
  void ScriptCabecalhoItemLanc(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                               TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca,
                               int prChaveTroca);
  // The exit's F500 step: the prefix and suffix of its insert phase, left empty when the company has
  // no EFD Contribuicoes parameters at the run's month.
  void ScriptF500ItemLanc(TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan,
                          TParametroFiltroTroca* prParametroTroca, TStringList* prListaSqlTroca, int prChaveTroca,
                          TTextoSQL& prPrefixo, TTextoSQL& prSufixo);
  // A company setting of the run's company row (0 without a row or such a column).
  int ConfigEmpresaScript(const char* prCampo) const;
  // Hands a builder the run's inputs every builder holds: plan rows, selection, kind, statement
  // buffer, collector, period edits, the key range of the run being scripted and the screen filters.
  void LigaEntradasScript(TEntradasPlanoTroca& prBuilder, TDAOFactory* prDAOSqlLancamentos, TTipoLancTroca prTipoLan);
  TOKA_INT_TSPED_PIS_COFINSMGR* FDAOIntEmpF500 = nullptr;  // owned (component child)
  bool FTemIntEmpF500 = false;
  TComponent* FDonoScripts = nullptr;  // the run of the row being scripted (its key range)
  // The run's screen filters (alias lanfil), handed to every builder of the row being scripted.
  TTextoSQL FWhereScripts;
  // ==== end of plan scripts over stored item lines ====
};

// ==== work values of a plan pass over an imported item line ====
// Reset at the start of every pass that matched a row; the pass resolves them and the writers of
// the entry's rows copy them.
struct TValoresPassePlano {
  // SPED register row (a Null CST clears the column).
  Variant CSTPIS, CSTCOFINS, CSTICMS;
  Currency AliqPIS, AliqCOFINS, AliqICMS, BasePIS, BaseCOFINS, BaseICMS, ValorPIS, ValorCOFINS, ValorICMS;
  int NatBC = 0, NatRec = 0;  // PIS/COFINS credit-base and revenue natures
  Currency AliqFCP, BaseFCP;
  Currency AliqD197, BaseD197, ValorD197, AliqC597, BaseC597, ValorC597;
  int IndFrete = 0, IndFreteC100 = 0, CodNatFrete = 0;
  // Withholdings (revenue codes and natures of income Null when none).
  Currency AliqRetPIS, AliqRetCOFINS, AliqRetCSLL, AliqRetIRRF, AliqRetISS, AliqRetINSS;
  Currency BaseRetPIS, BaseRetCOFINS, BaseRetCSLL, BaseRetIRRF, BaseRetISS, BaseRetINSS;
  Currency ValorRetPIS, ValorRetCOFINS, ValorRetCSLL, ValorRetIRRF, ValorRetISS, ValorRetINSS;
  Variant CodRecPIS, CodRecCOFINS, CodRecCSLL, CodRecIRRF, CodRecISS, CodRecINSS;
  Variant NatRendPIS, NatRendCOFINS, NatRendCSLL, NatRendIRRF;
  int IndicadorObra = -1;  // -1: none
  std::string CNO;
  int TipoServico = 0;
  // Adjustment rows.
  int CodObsD195 = 0, CodAjuD197 = 0, CodObsC595 = 0, CodAjuC597 = 0;
  std::string DescComplD197, DescComplC597;
  bool BeneficioD197 = false, BeneficioC597 = false;
};
// ==== end of work values of a plan pass ====

// ==== script utilities (uOKA_BASE_TPLANOACOESTROCADBMGRUtilitarios.cpp) ====
// The selection of the entries of a period run of kind prTipoLan of company prCodEmp: the entries
// listed in the run's work table, within the key range, and for plan rows of kind 5 (services
// issued) or 6 (services received) only service entries of that side.
std::string GetScriptSQLConsultaFiltrada(TTipoLancTroca prTipoLan, int prCodEmp, int prTipoLanAcao, int prChaveMin,
                                         int prChaveMax);
// " and (alias.column between min and max) ", or empty unless both keys are above 0.
std::string GetScriptWhereChaveBetween(int prChaveMin, int prChaveMax, const std::string& prApel,
                                       const std::string& prCampoChave);
// ==== end of script utilities ====

// The participant ("PARTICIPANTE") or NCM list of plan rows.
class TOKA_BASE_TPLANOACOESTROCA_F11MGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TPLANOACOESTROCA_F11MGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static TOKA_BASE_TPLANOACOESTROCA_F11MGR* CreateMgr(TComponent* prOwner, const std::string& prCampo, bool prCad,
                                                      bool prIntegracao);

  KVT_COLUNA_INTEGER(CODPLATROCA)
  KVT_COLUNA_INTEGER(CHAVE)

  const std::string& Tabela() const { return FTabela; }
  // Opens the list of one plan row.
  void load(int prPlano, int prChave);
  // Opens the list entries of every row of the plan-row query prSQL (the loader's), ordered by plan
  // and row: BDCODPLATROCA, BDCHAVE, the code (BDCODTER or BDNCMPROD) and, for participants,
  // BDCNPJTER and BDNOMETER, for NCMs BDNOMENCM and BDCLASSIFICACAO.
  void loadActions(const TTextoSQL& prSQL);
  bool EhParticipante() const { return FColuna == "BDCODTER"; }
  // Replaces the list of one plan row with what the edit holds: its single code when above 0,
  // else its selection; then recounts the row's filters. The caller's transaction frames it.
  void save(int prCodPlaTroca, int prChave, const TEdit_Codigo_Search_KVT& prEdit);

private:
  std::string FTabela;
  std::string FColuna;  // BDCODTER or BDNCMPROD
};

// Amounts added to (sum) or subtracted from (subtraction) a composed base, per plan row and tax.
class TOKA_BASE_TSOMABC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TSOMABC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTPIMP)
  KVT_COLUNA_INTEGER(CODPLATROCA)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(SOMANFPROD)
  KVT_COLUNA_STRING(SOMADESPACE)
  KVT_COLUNA_STRING(SOMAFRETE)
  KVT_COLUNA_STRING(SOMAIPI)
  KVT_COLUNA_STRING(SOMAST)
  KVT_COLUNA_STRING(SOMAREDBC)
  KVT_COLUNA_STRING(SOMABASEISS)
  KVT_COLUNA_STRING(SOMAICMS)
};

class TOKA_BASE_TSOMABCMGR : public TOKA_BASE_TSOMABC {
  KVT_CLASS(TOKA_BASE_TSOMABCMGR, TOKA_BASE_TSOMABC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TSOMABC)
  static TOKA_BASE_TSOMABCMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  // The sum rows of plan prCodPlaTroca (every plan when not above 0) and of the rows of
  // OKA_BASE_TPLANOACOESTROCA T meeting prWhere (a condition built by the caller, when not blank).
  static std::string GetSQLSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  // Joins the consultation list and opens those rows.
  void SetDAOSomaBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  // The sum object of the consultation list, created and opened by the first call; later calls
  // answer it as it is. nullptr without a list.
  static TOKA_BASE_TSOMABCMGR* GetDAOSomaBC(TComponent* prOwner, TObjListaDAOConsulta* prLista, int prCodPlaTroca,
                                            const TTextoSQL& prWhere);
};

class TOKA_BASE_TSUBTRACAOBC : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TSUBTRACAOBC, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODTPIMP)
  KVT_COLUNA_INTEGER(CODPLATROCA)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_STRING(SUBNFPROD)
  KVT_COLUNA_STRING(SUBDESPACE)
  KVT_COLUNA_STRING(SUBFRETE)
  KVT_COLUNA_STRING(SUBDESC)
  KVT_COLUNA_STRING(SUBIPI)
  KVT_COLUNA_STRING(SUBST)
  KVT_COLUNA_STRING(SUBREDBC)
  KVT_COLUNA_STRING(SUBBASEISS)
  KVT_COLUNA_STRING(SUBICMS)
};

class TOKA_BASE_TSUBTRACAOBCMGR : public TOKA_BASE_TSUBTRACAOBC {
  KVT_CLASS(TOKA_BASE_TSUBTRACAOBCMGR, TOKA_BASE_TSUBTRACAOBC)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_BASE_TSUBTRACAOBC)
  static TOKA_BASE_TSUBTRACAOBCMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao);
  static std::string GetSQLSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  void SetDAOSubtracaoBCExistentes(int prCodPlaTroca, const TTextoSQL& prWhere);
  static TOKA_BASE_TSUBTRACAOBCMGR* GetDAOSubtracaoBC(TComponent* prOwner, TObjListaDAOConsulta* prLista,
                                                      int prCodPlaTroca, const TTextoSQL& prWhere);
};

}  // namespace escrita
