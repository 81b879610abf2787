#pragma once
// The period run of an exchange plan: applies one plan to the stored entries of one company and
// date range, for one kind of entry. It selects the lines to examine, matches each against the plan
// through the plan manager, lets the families of statements append what the matched row's actions
// do, removes repeated statements and writes everything in one transaction on the run's connection.
// Until then the stored entries are untouched: the run only fills its own work tables and its list.
// Around the script it validates the accounts of the new accounting and asks its confirmations;
// after it, it regenerates what derives from the changed entries (uPlanoTrocaLancamentosDBMGRRegeneracao).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/uYKTypes.h"
#include "platform/enlace/servidor/LogEvent.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/TiposOnline.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"

namespace escrita {

class TCheckBox_Padrao_KVT;
class TComboBox;
class TDAOFactory;
class TEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TEdit_Numerico_Padrao_KVT;
class TEmpresasMGR;
class TFiltrosTelaTroca;
class TInconsistencias_KVT;
class TMaskEdit;
class TOKA_BASE_TPLANOACOESTROCAMGR;
class TObjListaDAOConsulta;
class TParametroFiltroTroca;
class TPlanoTrocaLancamentosMGR;
class TfrStatusProcesso;

// The route a selection row takes to the plan's actions.
enum TRotaPlanoPeriodo : int {
  rppItemLanc,     // goods item line
  rppMovProd,      // goods product line
  rppItemLancSer,  // service item
  rppMovProdSer,   // service product line
  rppRedZC425,
  rppRedZC470,
  rppRedZVarCFOP,
  rppF500RedZ
};

// A row matched to a plan row, as the families of statements receive it.
struct TLinhaPlanoPeriodo {
  TRotaPlanoPeriodo Rota = rppItemLanc;
  TPlanoTrocaLancamentosMGR* Execucao = nullptr;
  TOKA_BASE_TPLANOACOESTROCAMGR* Plano = nullptr;  // positioned on the matched plan row
  TDAOFactory* Linha = nullptr;                    // the selection, on the row
  TParametroFiltroTroca* Parametro = nullptr;
  int ChavePlano = 0;
  TStringList* Script = nullptr;  // the run's statements: whole statements, one per entry
  // The screen's filters over the selection (alias lanfil, its item conditions between two
  // "/*FiltItens*/" markers, over alias itens), typed: every builder restricts its statements by it.
  const TTextoSQL* Where = nullptr;
  const std::string* SqlConsulta = nullptr;
};

// A family of statements (header, ICMS, IPI, PIS/COFINS, SPED records ...): appends to the run's
// list what the matched plan row's actions of that family do. It is called once per plan row and
// route in a run (the first line the row matches); its statements cover every entry of the run the
// row selects (TMP_OKA_EMP_TPLANOTROCATEMP and the filter text).
using TFamiliaScriptsPeriodo = std::function<void(const TLinhaPlanoPeriodo&)>;

class TPlanoTrocaLancamentosMGR : public TComponent {
  KVT_CLASS(TPlanoTrocaLancamentosMGR, TComponent)

public:
  explicit TPlanoTrocaLancamentosMGR(TComponent* prOwner);
  ~TPlanoTrocaLancamentosMGR() override;

  // ---- families of statements: one dispatch point each, called in the order of registration for
  // every matched row. A name registered again replaces its family.
  static void RegistraFamiliaScripts(const std::string& prNome, TFamiliaScriptsPeriodo prFamilia);
  static void RemoveFamiliaScripts(const std::string& prNome);
  static std::vector<std::string> FamiliasScripts();

  // The run. prPegarSQL: only build the selection (left in ListaSql). prTrocarMSG: no status frame
  // of its own while reading. Answers true when the plan's statements were written.
  bool Execute(bool prPegarSQL = false, bool prTrocarMSG = false);

  void IniciaObjetos();
  void SetFiltrosTela();
  void CriarLogInicio();
  void AplicaAcoes(bool prSQLAuxRedZ);
  void RemoveScriptsRepetidos();

  // ---- selection
  void SetSqlLancamentos(bool prPegarSQL);
  void SetSqlLancamentoEntrada();
  void SetSqlLancamentoSaida();
  void SetSqlLancamentoServico();
  void SetSqlReducaoZVarCFOP();
  void SetSqlReducaoZC425();
  void SetSqlReducaoZC470();
  // The per-CFOP selection of the readings without a row in prTabela (the second reading of a
  // company with an ICMS SPED configuration); leaves ListaSql empty.
  std::string GetSQLVarCFOPSped(const std::string& prTabela);
  void SetSqlFiltrosNovos(const std::string& prTabela, const std::string& prTabItem);
  void SetParticipantes();
  static bool PossuiFiltroPart(int prPlano, int prChave);
  // The consultation SQL of the host edited for the selection (cut at its marker, cancelled
  // documents left out, its ORDER BY removed).
  static std::string EditaConsulta(const std::string& prSQL, bool prSaida);
  // The date of a service entry of the selection (alias lanfil), as TVerificaoDataServico dates it.
  static TTextoSQL CampoDataServicoSelecao();

  // ---- host controls (handed, never freed)
  TEdit_Codigo_Search_KVT* EditCodEmp = nullptr;
  TEdit_Codigo_Search_KVT* EditCodPlanoTroca = nullptr;
  TEdit_Codigo_Search_KVT* EditChave = nullptr;
  TEdit_Date_Padrao_KVT* EditDataInicial = nullptr;
  TEdit_Date_Padrao_KVT* EditDataFinal = nullptr;
  TTipoLancTroca TipoTrocaLancTroca = tltAmbos;
  std::string SqlConsultaOriginal;
  TInconsistencias_KVT* Inconsistencias = nullptr;
  bool PodeAplicarPlanoCCAuto = false;
  // The statements that put, as the lines stand before the script, the keys of the lines whose
  // automatic cost-centre plan the script applies again (handed by the builders; the question of
  // VerificaLancamentosComCC runs them).
  std::vector<std::string> ChavesPlanoCCAuto;
  bool PeriodoBloqueado = false;
  // The selection is read in blocks of whole entries of about this many rows (an entry larger than
  // it makes a block of its own), in the selection's order; only the block at hand is held. 0 or
  // less: read whole.
  int LinhasPorBloco = 2000;
  TStringList* ListaDocumentos = nullptr;
  TCheckBox_Padrao_KVT *EditckLancamento = nullptr, *EditckICMS = nullptr, *EditckFCPOP = nullptr,
                       *EditckICMSST = nullptr, *EditckIPI = nullptr, *EditckPIS = nullptr, *EditckCofins = nullptr,
                       *EditckISS = nullptr, *EditckSpedC195C197 = nullptr, *EditckSpedC595C597 = nullptr,
                       *EditckSpedD195D197 = nullptr, *EditckFunrural = nullptr, *EditckICMSSTRetido = nullptr,
                       *EditckICMSEfetivo = nullptr, *EditckICMSMonofasico = nullptr, *EditckRetPIS = nullptr,
                       *EditckRetCofins = nullptr, *EditckRetCSLL = nullptr, *EditckRetIRRF = nullptr,
                       *EditckRetINSS = nullptr, *EditckRetISS = nullptr, *EditckRETGERAL = nullptr;
  TCheckBox_Padrao_KVT* ckManterC197 = nullptr;
  TEdit* edChaveInicial = nullptr;
  TEdit* edChaveFinal = nullptr;
  TEdit* edNumDocIni = nullptr;
  TEdit* edNumDocFim = nullptr;
  TComboBox* cbPagamento = nullptr;
  TEdit_Codigo_Search_KVT* edCodTer = nullptr;
  TMaskEdit* edCodNat = nullptr;
  TEdit_Numerico_Padrao_KVT *edVlrIgualA = nullptr, *edVlrMenorQue = nullptr, *edVlrMaiorQue = nullptr;
  TEdit_Codigo_Search_KVT* EditEquipamentoSAT = nullptr;

  // The run's statements (whole statements, one per entry), in the order the plan manager and its
  // builders append them; the run executes them.
  TStringList FListaSqlTroca;

  // ---- what the run built
  const TStringListSQL& ListaSql() const { return FListaSql; }
  TStringList* ListaSqlTroca() { return &FListaSqlTroca; }
  const TTextoSQL& WhereSql() const { return FWhereSql; }
  // The second selection of a Redução Z run (per-CFOP rows of the readings without detail rows), while
  // it is pending.
  const std::string& SelecaoPorCFOPSped() const { return FSQLVarCFOPSped; }
  int ChaveMin() const { return FChaveMin; }
  int ChaveMax() const { return FChaveMax; }
  int Sessao() const { return FSessao; }
  int TotLanc() const { return FTotLanc; }
  TTrocaAbortada TrocaAbortada() const { return FTrocaAbortada; }
  TOKA_BASE_TPLANOACOESTROCAMGR* DAOAcoesTroca() const { return FDAOAcoesTroca; }
  TStringList* ListaChavesContabilizar() const { return FListaChavesContabilizar.get(); }
  TStringList* ListaChavesCondPgto() const { return FListaChavesCondPgto.get(); }
  // The month the run reads company settings at: the initial date's, else the current reference.
  int ReferenciaExecucao() const;

  // Kind tables.
  std::string GetTabelaTroca() const;
  std::string GetTableNameItens() const;
  std::string GetTabelaVarAliq() const;

  // ==== regeneration after the script: accounting, installments, M220/M620, several rates ====
  // The host screen's mode: 2 asks neither confirmation (cost centres, apportionments).
  int ModoDono = 0;
  // Validation (true, before the script) or regeneration (false, after it) of the on-line
  // accounting of the entries the plan changed. False when the inconsistency list holds errors.
  bool SetOnlineImpostos(bool prValidandoLancamento);
  void ContabilizaLancamentos(bool prValidandoLancamento);
  // Fill TMP_OKA_EMP_TMOVTROCA_ONLINE with TMP_OKA_EMP_TMOVTROCA_CFOP, and
  // TMP_OKA_EMP_TMOVTROCA_CONDPGTO, from the key lists (execute blocks); prInserts receives the
  // deletions and each distinct statement sent.
  void SetDados_TMP_OKA_EMP_TMOVTROCA_ONLINE(std::vector<std::string>& prInserts);
  void SetDados_TMP_OKA_EMP_TMOVTROCA_CONDPGTO(std::vector<std::string>& prInserts);
  // The execute blocks of a key list: the deletions first, then each key's statements (with the
  // nature-change statement when prComCFOP), each distinct statement once; before each key a block
  // of more than 30,720 characters or more than 200 inserts is closed and another begun.
  static std::vector<std::string> MontaBlocosTMP(const TStringList& prChaves, const std::vector<std::string>& prDelecoes,
                                                 bool prComCFOP, std::vector<std::string>& prInserts);
  // The link deletions of one key of kind prTipo (1, 2, 3, 5, 6) of company prEmpresa, entry prChave.
  static std::vector<std::string> MontaDeleteTols(int prTipo, int prEmpresa, int prChave);
  void ExecutaValidacaoContabilizacaoDB(int prTipoLan, const std::vector<std::string>& prLista);
  // The item-by-item engines (services 5 and 6, Redução Z 3); when regenerating, prDelecoes are
  // written with the new postings in one transaction.
  void ExecutaContabilizacao(int prTipoLan, bool prValidandoLancamento, const std::vector<std::string>& prDelecoes);
  // Entries and exits: the link deletions and the posting statements appended to the run's script.
  void ExecutaContabilizacaoTemp(TStringList& prScript);
  std::vector<std::string> InsereDeleteTols() const;
  void SetDadosParcelamentoAutomatico();
  void SetReservaChavesM220620();
  static std::string AtualizaTOLM220620(int prEmpresa, int prSessao, bool prDelete);
  static std::string AtualizaTempM220620(int prEmpresa, int prChaves, int prSessao, bool prDelete);
  static std::string InsertM220620(int prEmpresa, int prSessao);
  // Runs at once the deletion of the M220/M620 links of the entries staged in the run's session.
  void DeleteTOLM220620();
  bool VerificaLancamentosComCC();
  // The movement of the automatic cost-centre plan for the run's kind (ENT, SAI, SER, REDZ).
  std::string MovimentoPlanoCCAuto() const;
  // Writes the log lines the script's application of the automatic cost-centre plan left into the
  // plan's log file under the data folder, and empties them; answers the file (empty without lines).
  std::string GravaLogPlanoCCAuto();
  bool VerificaLancamentosComRateio();
  std::string GetWhereRateio(int prEmpresa) const;
  bool VerificaVariasAliquotasDuplicadas();
  bool VerificaVariasAliquotasDuplicadasRedZ();
  std::string GetSqlVariasAliquotasDuplicadas() const;
  std::string GetSqlVariasAliquotasDuplicadasRedZ() const;
  std::string GetTabelaRateio() const;
  std::string GetTabelaTolLancRat() const;
  std::string GetChaveTol() const;
  std::string GetFieldChaveLancTol() const;
  // Suffix (ENT, SAI, SER) -> session under which its entries were validated for accounting.
  const std::map<std::string, int>& DicContTemp() const { return FDicContTemp; }
  // The steps after the script that failed, one line each (empty after a sound run).
  const std::vector<std::string>& FalhasRegeneracao() const { return FFalhasRegeneracao; }
  // ==== end of the regeneration block ====

private:
  TInconsistencias_KVT* ListaInconsistencias();
  bool PerguntaConfirmacao(const std::string& prPergunta);
  void FalhaRegeneracao(const std::string& prEtapa, const std::string& prErro);
  void Regenera();
  void FechaStatus();
  void Status(const std::string& prTexto);
  void LeSelecao(bool prSQLAuxRedZ, bool prTextoInicial);
  // Divides the rows of prSelecao (ordered by company, key and prOrdem) into the blocks of
  // LinhasPorBloco and opens the first.
  void PreparaBlocos(const std::string& prSelecao, const std::string& prOrdem);
  void AbreBloco(size_t prBloco);
  void AplicaAcoesLancamentos();
  void AplicaAcoesLancamentosServico();
  void AplicaAcoesReducaoZ(bool prSQLAuxRedZ);
  void LimitesDeData(const TTextoSQL& prCampo);
  void SelecaoEntSai(bool prSaida);
  void Despacha(TRotaPlanoPeriodo prRota);
  void PreencheComum(bool prProduto);
  std::string Selecao() const;
  int CodEmp() const;
  int CodPlano() const;
  bool TemConfICMSSped() const;
  int PerfilSped() const;
  bool GeraC490() const;
  // The order of a Redução Z selection's rows after company and reading key.
  std::string OrdemRedZ(bool prVarCFOP) const;

  TOKA_BASE_TPLANOACOESTROCAMGR* FDAOAcoesTroca = nullptr;  // owned (component child)
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;     // owned (component child)
  std::string FSqlConsulta;
  TSQLMGR* FDAOSqlLancamentos = nullptr;  // owned (component child)
  std::unique_ptr<TParametroFiltroTroca> FParametroTroca;
  TEmpresasMGR* FDAOEmpresaSQL = nullptr;  // owned (component child)
  TfrStatusProcesso* FBarraProgressao = nullptr;
  TTextoSQL FWhereSql;
  TFiltrosTelaTroca* FFiltrosTelaTroca = nullptr;  // owned (component child)
  TLogEvent FLogEvent;
  TTipoIntImp FTipoIntImp;
  std::string FSQLVarCFOPSped;
  // The selection being read, its order after company and key, and its blocks: the entries of one
  // company with a key above Inicio (when ComInicio) and up to Fim (when ComFim). No block: the
  // selection is read whole.
  struct TBlocoSelecao {
    int Empresa = 0;
    bool ComInicio = false, ComFim = false;
    int Inicio = 0, Fim = 0;
  };
  std::string FSelecaoLida, FOrdemLida;
  std::vector<TBlocoSelecao> FBlocos;
  int FTotLanc = 0;
  std::unique_ptr<TStringList> FListaChavesContabilizar;
  std::unique_ptr<TStringList> FListaChavesCondPgto;
  TTrocaAbortada FTrocaAbortada = trocaNenhum;
  int FChaveMin = 0, FChaveMax = 0, FSessao = 0;
  TStringListSQL FScriptBeforePreContab;
  bool FFiltraTerTelaFiltro = false;
  TStringListSQL FListaSql;
  std::unique_ptr<TStringList> FSLMsgBaixaAgrupada;
  int FReferencia = 0;
  std::map<std::string, int> FDicContTemp;
  std::vector<std::string> FFalhasRegeneracao;
  std::unique_ptr<TInconsistencias_KVT> FInconsistenciasProprias;
  bool FTMPPreenchidas = false;  // the accounting work tables were filled by the validation
};

// Registers the class for creation by name (idempotent).
void RegistraPlanoTrocaLancamentos();

}  // namespace escrita
