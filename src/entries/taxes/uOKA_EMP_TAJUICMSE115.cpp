/*
 * Turns line items of entries, exits and Z reductions into E115 adjustment rows and links each
 * adjustment to its line. The path runs from ExisteAcaoE115, which leaves the action dataset on
 * the rule for the line, to ValorLinha and Descricao, which read that current rule, inside one of
 * two writers: one fills staged datasets on import, the other queues SQL statements for a typed
 * entry. The adjustment manager has the steps that act on a whole staging session: check, save and
 * delete. TImportacaoE115 is a separate way in, for E115 records given field by field.
 */
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"

#include <cstdio>
#include <memory>

#include "core/uOKA_BASE_TTABINFAD52DBMGR.h"
#include "entries/sped/DecisaoSaidaSessao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace e115 {

// A value as a number of the database ("1234.5"), from the typed value.
std::string NumeroBD(double prValor) {
  char w[64];
  // Six fixed decimals, then trailing zeros and a bare point are cut: 1234.5 becomes "1234.500000"
  // and then "1234.5"; 100 becomes "100." and then "100". The point stops the trimming, so zeros
  // of the whole part survive.
  std::snprintf(w, sizeof w, "%.6f", prValor);
  std::string s = w;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s.empty() || s == "-" ? "0" : s;
}

double Coluna(TDAOFactory* prDAO, const char* prCampo) {
  TField* f = prDAO ? prDAO->FindField(prCampo) : nullptr;
  return f ? f->AsFloat() : 0.0;
}

// Year and month as one number: 15 March 2024 gives 202403. An empty date gives 0.
int Referencia(TDateTime prData) {
  if (prData.Value == 0) return 0;
  int a, m, d;
  DecodeDate(prData, a, m, d);
  return a * 100 + m;
}

// State and E115 plan of the company of an edit; false when the edit holds no registered company.
bool DadosEmpresa(TConexaoBanco& prCon, TCustomEdit* prEdit, int& prUF, int& prPlano) {
  const std::string wTexto = prEdit ? Trim(prEdit->Text()) : std::string();
  int wEmp = 0;
  // Digits alone are accepted, so "12a" is refused before any query, and a blank text falls out
  // below as company 0. prUF and prPlano change only when a company is found.
  for (char c : wTexto) {
    if (c < '0' || c > '9') return false;
    wEmp = wEmp * 10 + (c - '0');
  }
  if (wEmp <= 0) return false;
  auto w = prCon.ConsultaSQL("SELECT BDCODUF, BDCODPLAE115 FROM TEMPRESAS WHERE BDCODEMP = " + IntToStr(wEmp));
  if (w.empty()) return false;
  prUF = static_cast<int>(w[0][0].AsInt64Def());
  prPlano = static_cast<int>(w[0][1].AsInt64Def());
  return true;
}

}  // namespace e115

// ---- values -------------------------------------------------------------------------------------

TOKA_EMP_TAJUICMSE115MGR* TOKA_EMP_TAJUICMSE115MGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao,
                                                              bool prHugeFileForTpIntegracao) {
  const bool wHuge = prIntegracao && prHugeFileForTpIntegracao;
  auto* w = CriaMgrTabela<TOKA_EMP_TAJUICMSE115MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TAJUICMSE115", prCad, prIntegracao, wHuge, "", "TBOKA_EMP_TAJUICMSE115", 4000));
  if (prIntegracao) {
    w->SetCriarNodoTreeView(true);
    w->SetDescricaoTreeViewImportacao("E115 - Informações adicionais da apuração - Valores declaratórios");
    w->SetFieldsContainerName("FCE115");
  }
  if (wHuge) {
    // The session tells staged rows apart. The code registry is loaded up front because
    // TImportacaoE115 looks each record's code up in it.
    w->SetSessaoImp(w->GetSessaoHugeFile());
    w->FDaoInfAd52 = TOKA_BASE_TTABINFAD52MGR::CreateMgr(w, false);
    w->FDaoInfAd52->SetDaoOKA_BASE_TTABINFAD52Existentes();
  }
  return w;
}

// Resets the registry pointer, so it has to run before CreateMGR attaches the registry; a later
// call would lose it and codes would stay unresolved.
bool TOKA_EMP_TAJUICMSE115MGR::Inicializa() {
  TOKA_EMP_TAJUICMSE115::Inicializa();
  FDaoInfAd52 = nullptr;
  FBloqClienteInformarChave = true;
  FErroGravacao.clear();
  return true;
}

int TOKA_EMP_TAJUICMSE115MGR::GetChave_Servidor(int prCodEmp, int prOrdem, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_EMP_TAJUICMSE115(prCodEmp, prOrdem, prQtd);
}

void TOKA_EMP_TAJUICMSE115MGR::AdicionarListaDAOConsulta() {
  TObjListaDAOConsulta* wLista = GetObjListaDaoConsulta();
  if (!wLista) return;
  for (int i = 0; i < wLista->Count(); ++i) {
    TDAOFactory* d = wLista->Items(i);
    // Without staging, one manager of this class in the list is enough and a second is not added.
    // With staging, only one that already has a session keeps this manager out; those at session 0
    // are passed over.
    if (d->ClassName() != ClassName()) continue;
    if (!GetHugeFileForTpIntegracao() || d->GetSessaoImp() > 0) return;
  }
  wLista->Add(this);
}

void TOKA_EMP_TAJUICMSE115MGR::GetSelectConsulta(int prCodEmp, int prReferencia) {
  std::string wFiltro = " where e115.bdCODEMP = " + IntToStr(prCodEmp);
  if (prReferencia > 0) wFiltro += " and e115.bdREFERENCIA = " + IntToStr(prReferencia);
  CommandText("select e115.bdCODEMP, e115.bdORDEME115, e115.bdREFERENCIA, e115.bdVLRINFADI, e115.bdDESCINFADI, "
              "       e115.bdORDEM52, e115.bdCODTIPO, tp.BDDESCRICAO as BDCODTIPODESC, ad52.BDCODINFAD52 "
              "from OKA_EMP_TAJUICMSE115 e115 "
              "left outer join TIPOS_LANCAMENTOS_PADRAO tp on (tp.BDCODTIPO = e115.BDCODTIPO) "
              "left outer join OKA_BASE_TTABINFAD52 ad52 on (ad52.bdORDEM52 = e115.bdORDEM52)" +
              wFiltro + " order by e115.bdREFERENCIA, e115.bdORDEME115");
}

bool TOKA_EMP_TAJUICMSE115MGR::GravaTemporarioNaBase() {
  FErroGravacao.clear();
  if (!GetHugeFileForTpIntegracao()) return TOKA_EMP_TAJUICMSE115::GravaTemporarioNaBase();
  // The staged path commits first and then hands the procedure nothing but the session number, so
  // the rows have to be in the database by then.
  CommitRetanning();
  return Executa_ScriptGravacao({"EXECUTE PROCEDURE SP_GRAVA_AJUSTE_E115(" + IntToStr(GetSessaoImp()) + ");"});
}

void TOKA_EMP_TAJUICMSE115MGR::GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) {
  TOKA_EMP_TAJUICMSE115::GetInconsistenciaHugeFile(prLista);
  CommitRetanning();
  TYKMetodosClient wCliente(&Conexao());
  // FReferenciaConferencia wins when it is positive; otherwise GetRefMicro supplies the reference.
  wCliente.SetInconsistenciasOKA_EMP_TAJUICMSE115(GetSessaoImp(),
                                                  FReferenciaConferencia > 0 ? FReferenciaConferencia : GetRefMicro());
}

void TOKA_EMP_TAJUICMSE115MGR::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo,
                                                                   const Variant& prValor,
                                                                   TTipoLigacaoHugeFile prTipo) {
  if (SameText(prCampo, "BDORDEM52") && prTipo == ltNenhum) prTipo = ltInteger;
  TOKA_EMP_TAJUICMSE115::SetUpdateRegHugeFileForTpIntegracao(prCampo, prValor, prTipo);
}

std::string TOKA_EMP_TAJUICMSE115MGR::GetDeleteHugeFileForTpIntegracao() {
  const std::string S = IntToStr(GetSessaoImp());
  // A staged row goes only when neither exclusion holds: its exit is not being kept in the
  // session, and no inconsistency of the same company, order and session points at it.
  return "delete from TMP_OKA_EMP_TAJUICMSE115_TEMP t where t.BDSESSAO = " + S +
         " and not " + SaidaMantidaNaSessao("t", "BDCHAVESAI").Texto() +
         " and not exists (select 1 from OKA_INCON_TMOVBLOCOE b where b.BDCODEMP = t.BDCODEMP and b.bdORDEME115 = "
         "t.bdORDEME115 and b.BDSESSAO = t.BDSESSAO)";
}

std::string TOKA_EMP_TAJUICMSE115MGR::GetSQLInconsistencias() {
  return "SELECT i.bdCODEMP, i.bdSESSAO, i.bdORDEME115, i.bdCODINCONSISTENCIA, "
         "       ('E115 - Lançamento de informações adicionais - Ordem '||i.bdORDEME115||': '||inco.bdDESCRICAO) AS "
         "bdDESCRICAO "
         "FROM OKA_INCON_TMOVBLOCOE i "
         "LEFT OUTER JOIN TINCONSISTENCIAS inco ON (inco.bdCODINCONSISTENCIA = i.bdCODINCONSISTENCIA) "
         "WHERE i.bdSESSAO = " + IntToStr(GetSessaoImp());
}

// ---- actions ------------------------------------------------------------------------------------

TOKA_BASE_TACOESIMPE115MGR* TOKA_BASE_TACOESIMPE115MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TACOESIMPE115MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TACOESIMPE115", prCad, false, false, "", "tbOKA_BASE_TACOESIMPE115"));
}

int TOKA_BASE_TACOESIMPE115MGR::GetChave_Servidor(int prPlano, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_OKA_BASE_TACOESIMPE115(prPlano, prChave, prQtd);
}

void TOKA_BASE_TACOESIMPE115MGR::GetSelectConsulta(int prPlano) {
  CommandText("select e115.*, uf.BDDESCUF, ad52.BDCODINFAD52 from OKA_BASE_TACOESIMPE115 e115 "
              "join TUF uf on (uf.BDCODUF = e115.BDCODUF) "
              "left outer join OKA_BASE_TTABINFAD52 ad52 on (ad52.BDORDEM52 = e115.BDORDEM52) "
              "where e115.BDCODPLAE115 = " + IntToStr(prPlano));
}

// A positive plan loads that plan's actions, anything else those of the plan flagged as default.
// When the plan's BDEXECPLANO is neither null nor 0, just the four listed BDORDEM52 values pass.
// BDCODCAMPOGIARS comes along because ValorLinha chooses the amount by it.
void TOKA_BASE_TACOESIMPE115MGR::GetSQLAcoesExistentes(int prPlano) {
  CommandText("select acoes.*, ad52.BDCODCAMPOGIARS, gia.BDDESCRICAO "
              "from OKA_BASE_TACOESIMPE115 acoes "
              "left outer join OKA_BASE_TPLAIMPE115 pla on (pla.BDCODPLAE115 = acoes.BDCODPLAE115) "
              "left outer join OKA_BASE_TTABINFAD52 ad52 on (ad52.BDORDEM52 = acoes.BDORDEM52) "
              "left outer join OKA_BASE_TCAMPOGIAE115 gia on (gia.BDCODCAMPOGIARS = ad52.BDCODCAMPOGIARS) "
              "where " + (prPlano > 0 ? "acoes.BDCODPLAE115 = " + IntToStr(prPlano)
                                      : std::string("pla.BDPLANODEFAULT = 'TRUE'")) +
              " and (coalesce(pla.BDEXECPLANO, 0) = 0 or acoes.BDORDEM52 in (2437, 2438, 2439, 2440)) "
              "order by acoes.BDCODUF, acoes.BDCODNAT, acoes.BDCHAVE");
  // Remembered so that ExisteAcaoE115 can reuse the loaded rows while the plan stays the same.
  FPlanoCarregado = prPlano;
}

// ---- links ---------------------------------------------------------------------------------

bool TTOL_OKA_EMP_TMOVPADRAOE115::EhReducaoZ() const {
  // Two signs of a Z reduction: this link's own class, or an owner that is the reduction manager.
  // ValorLinha, ReferenciaLinha and NumDocLinha all turn on it.
  return SameText(ClassName(), "TTOL_OKA_EMP_TREDZE115MGR") ||
         (Owner() && Owner()->InheritsFrom("TOKA_EMP_TREDZVARCFOPMGR"));
}

bool TTOL_OKA_EMP_TMOVPADRAOE115::ExisteAcaoE115(TDAOFactory* prLinha, TOKA_BASE_TACOESIMPE115MGR*& prAcoes,
                                                  TCustomEdit* prEditEmpresa) {
  if (!prLinha) return false;
  int wUF = 0, wPlano = 0;
  // A registered company in the edit decides state and plan; with no edit, or a text that names
  // none, the line's own columns do.
  const bool wTemEmpresa = prEditEmpresa && e115::DadosEmpresa(Conexao(), prEditEmpresa, wUF, wPlano);
  if (!wTemEmpresa) {
    wUF = static_cast<int>(e115::Coluna(prLinha, "BDCODUFEMP"));
    wPlano = static_cast<int>(e115::Coluna(prLinha, "BDCODPLAE115"));
  }
  return ExisteAcaoE115(prLinha, prAcoes, wUF, wPlano);
}

bool TTOL_OKA_EMP_TMOVPADRAOE115::ExisteAcaoE115(TDAOFactory* prLinha, TOKA_BASE_TACOESIMPE115MGR*& prAcoes, int prUF,
                                                  int prPlano) {
  if (!prLinha) return false;
  const int wUF = prUF, wPlano = prPlano;
  // State code 23 is the one that goes on; for others prAcoes is not even loaded.
  if (wUF != 23) return false;
  // Actions are reloaded when absent, empty or of another plan. The old object is deleted and the
  // caller's pointer replaced, so no copy of it may be kept; the new one is owned by prLinha and
  // dies with it.
  if (!prAcoes || prAcoes->IsEmpty() || prAcoes->GetPlanoCarregado() != wPlano) {
    delete prAcoes;
    prAcoes = TOKA_BASE_TACOESIMPE115MGR::CreateMgr(prLinha, false);
    prAcoes->GetSQLAcoesExistentes(wPlano);
  }
  prAcoes->SetIndexFieldNamesProperty("BDCODUF;BDCODNAT");
  prAcoes->First();
  const int wNat = prLinha->FieldByName("BDCODNAT").AsInteger();
  // True leaves the cursor on the matching action, and ValorLinha and Descricao read from there,
  // so it must not move in between.
  if (prAcoes->SearchKey("BDCODUF;BDCODNAT", {Variant(wUF), Variant(wNat)})) return true;
  // Fallback to the generic nature: 5102003 keeps 5102 and is searched again as 5102000.
  const std::string wGenerica = Copy(IntToStr(wNat), 1, 4) + "000";
  return prAcoes->SearchKey("BDCODUF;BDCODNAT", {Variant(wUF), Variant(StrToInt(wGenerica))});
}

// prGera tells "nothing to generate" apart from an amount of 0, though both insert routines stop
// on either.
double TTOL_OKA_EMP_TMOVPADRAOE115::ValorLinha(TDAOFactory* prLinha, TOKA_BASE_TACOESIMPE115MGR* prAcoes,
                                               bool prImportacao, bool& prGera) {
  TField* c = prAcoes->FindField("BDCODCAMPOGIARS");
  const int wCategoria = c ? c->AsInteger() : 0;
  prGera = !(wCategoria == 1 && EhReducaoZ());
  if (!prGera) return 0;
  // On import the first column is preferred if the dataset has it, even when it holds 0; otherwise
  // the stored column is read.
  auto wImp = [&](const char* prImportado, const char* prGravado) {
    return prImportacao && prLinha->FindField(prImportado) ? e115::Coluna(prLinha, prImportado)
                                                           : e115::Coluna(prLinha, prGravado);
  };
  switch (wCategoria) {
    case 1: return wImp("BDIMPEXCLIPI", "BDVLRIPI");
    case 2: return wImp("BDIMPEXCLST", "BDVLRST");
    case 3: return e115::Coluna(prLinha, "BDISENTASICMS");
    case 4: return e115::Coluna(prLinha, "BDOUTRASICMS");
    default: return e115::Coluna(prLinha, "BDVLRCONTAB");
  }
}

std::string TTOL_OKA_EMP_TMOVPADRAOE115::Descricao(TDAOFactory* prLinha, const std::string& prNumDoc,
                                                   TOKA_BASE_TACOESIMPE115MGR* prAcoes) {
  const std::string wInicio =
      Copy(IntToStr(prLinha->FieldByName("BDCODNAT").AsInteger()), 1, 4) + ", documento " + prNumDoc + " ";
  // The prefix is kept whole and the text is cut to fit 255: "5102, documento 123 " has 20
  // characters and leaves 235.
  return wInicio + Copy(prAcoes->GetINFCOMP(), 1, 255 - Length(wInicio));
}

int TTOL_OKA_EMP_TMOVPADRAOE115::ReferenciaLinha(TDAOFactory* prLinha) {
  const char* wCampo = "BDDATAEMISSAO";
  // Item entries go by BDDATAENTRADAENT, Z reductions by BDDATAREDZ, and the rest by the emission
  // date.
  if (Owner() && Owner()->InheritsFrom("TLancamentoItemEntradaMGR"))
    wCampo = "BDDATAENTRADAENT";
  else if (EhReducaoZ())
    wCampo = "BDDATAREDZ";
  // The parent is asked before the line. The first dataset that has the column decides, even with
  // an empty date, which gives 0.
  for (TDAOFactory* d : {prLinha->GetParent(), prLinha})
    if (TField* f = d ? d->FindField(wCampo) : nullptr) return e115::Referencia(f->AsDateTime());
  return 0;
}

std::string TTOL_OKA_EMP_TMOVPADRAOE115::NumDocLinha(TDAOFactory* prLinha) {
  const char* wCampo = EhReducaoZ() ? "BDNUMCUPINI" : "BDNUMDOCINI";
  for (TDAOFactory* d : {prLinha->GetParent(), prLinha})
    if (TField* f = d ? d->FindField(wCampo) : nullptr) return Trim(f->AsString());
  return std::string();
}

void TTOL_OKA_EMP_TMOVPADRAOE115::ExecutaInsertsImportacaoE115(TDAOFactory* prLinha, TOKA_EMP_TAJUICMSE115MGR* prE115,
                                                               TOKA_BASE_TACOESIMPE115MGR* prAcoes) {
  if (!prLinha || !prE115 || !prAcoes) return;
  bool wGera = false;
  const double wValor = ValorLinha(prLinha, prAcoes, true, wGera);
  // Written as a negated comparison so that zero, negative and NaN values all stop here, before a
  // key is requested from the server.
  if (!wGera || !(wValor > 0)) return;
  const int wEmp = prLinha->FieldByName("BDCODEMP").AsInteger();
  // One key serves both rows below: it is the adjustment's order and the link's reference to it.
  const int wOrdemE115 = GetChaveServidor(wEmp, 0, 1);
  prE115->Append();
  prE115->SetCODEMP(wEmp);
  prE115->SetORDEME115(wOrdemE115);
  prE115->SetREFERENCIA(ReferenciaLinha(prLinha));
  prE115->SetVLRINFADI(wValor);
  prE115->SetDESCINFADI(Descricao(prLinha, NumDocLinha(prLinha), prAcoes));
  prE115->SetCODTIPO(100);
  prE115->SetORDEM52(prAcoes->GetORDEM52());
  // The staged exit the value came from: while that exit is under review, its value stays staged.
  if (TField* f = prE115->FindField("BDCHAVESAI"); f && SameText(GetTableNamePhysicist(), "TOL_OKA_EMP_TMOVSAIE115"))
    f->SetAsInteger(prLinha->FieldByName("BDCHAVE").AsInteger());
  prE115->Post();
  prE115->SetTratouOnline();
  // The link repeats the line's company, key and order so the line can be found again when its
  // links are deleted. GetCampoOrdem names the order column, which is the same in both datasets.
  Append();
  SetORDEME115(wOrdemE115);
  SetCODEMP(wEmp);
  SetCHAVE(prLinha->FieldByName("BDCHAVE").AsInteger());
  FieldByName(GetCampoOrdem()).SetAsInteger(prLinha->FieldByName(GetCampoOrdem()).AsInteger());
  Post();
  SetTratouOnline();
}

void TTOL_OKA_EMP_TMOVPADRAOE115::ExecutaInsertsLancamentosE115(TDAOFactory* prLinha,
                                                                TOKA_BASE_TACOESIMPE115MGR* prAcoes,
                                                                const std::string& prNumDoc, int prReferencia,
                                                                TContabilizacaoMGR* prContab) {
  if (!prLinha || !prAcoes || !prContab) return;
  bool wGera = false;
  const double wValor = ValorLinha(prLinha, prAcoes, false, wGera);
  if (!wGera || !(wValor > 0)) return;
  const int wEmp = prLinha->FieldByName("BDCODEMP").AsInteger();
  const int wOrdemE115 = GetChaveServidor(wEmp, 0, 1);
  const Variant wOrdem52 = prAcoes->GetORDEM52();
  // Queued before the link that refers to it. MATCHING on company and order turns a repeat of the
  // same order into an update.
  prContab->AddInsert_Adicional(
      "update or insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDVLRINFADI, BDDESCINFADI, "
      "BDCODTIPO, BDORDEM52) values (" + IntToStr(wEmp) + ", " + IntToStr(wOrdemE115) + ", " +
      IntToStr(prReferencia) + ", " + e115::NumeroBD(wValor) + ", " +
      QuotedStr(Descricao(prLinha, prNumDoc, prAcoes)) + ", 100, " +
      (wOrdem52.IsNull() ? std::string("null") : IntToStr(wOrdem52.AsInt64())) +
      ") matching (BDCODEMP, BDORDEME115);");
  prContab->AddInsert_Adicional("insert into " + GetTableNamePhysicist() + " (BDORDEME115, BDCODEMP, BDCHAVE, " +
                                GetCampoOrdem() + ") values (" + IntToStr(wOrdemE115) + ", " + IntToStr(wEmp) + ", " +
                                IntToStr(prLinha->FieldByName("BDCHAVE").AsInteger()) + ", " +
                                IntToStr(prLinha->FieldByName(GetCampoOrdem()).AsInteger()) + ");");
}

void TTOL_OKA_EMP_TMOVPADRAOE115::ExecutaDeleteLancamentosE115(TDAOFactory* prLinha, TContabilizacaoMGR* prContab,
                                                               int prOrdem, int prChave, int prCodEmp) {
  if (!prContab) return;
  int wEmp = prCodEmp, wChave = prChave, wOrdem = prOrdem;
  // The line's own keys are used whenever there is a line, except when it stands at the end and
  // prCodEmp is given; then, as with no line, the arguments identify the link.
  if (!(prLinha && prLinha->Eof() && prCodEmp > 0) && prLinha) {
    wEmp = prLinha->FieldByName("BDCODEMP").AsInteger();
    wChave = prLinha->FieldByName("BDCHAVE").AsInteger();
    wOrdem = prLinha->FieldByName(GetCampoOrdem()).AsInteger();
  }
  // Removes the link alone; this statement does not touch the adjustment row.
  prContab->AddInsert_Adicional("delete from " + GetTableNamePhysicist() + " where BDCODEMP = " + IntToStr(wEmp) +
                                "   and BDCHAVE = " + IntToStr(wChave) + "   and " + GetCampoOrdem() + " = " +
                                IntToStr(wOrdem) + ";");
}

void TTOL_OKA_EMP_TMOVPADRAOE115::ExcluiLancOnlineTolAjusteE115(TDAOFactory* prLancamento,
                                                                const std::vector<TDAOFactory*>& prLista, int prChave,
                                                                int prCodEmp) {
  if (!prLancamento || prLancamento->FieldByName("BDINCONSISTENTE").AsInteger() != 1) return;
  TOKA_EMP_TAJUICMSE115MGR* wE115 = nullptr;
  TTOL_OKA_EMP_TMOVPADRAOE115* wLink = nullptr;
  for (TDAOFactory* d : prLista) {
    if (!wE115) wE115 = dynamic_cast<TOKA_EMP_TAJUICMSE115MGR*>(d);
    if (!wLink) wLink = dynamic_cast<TTOL_OKA_EMP_TMOVPADRAOE115*>(d);
  }
  if (!wE115 || !wLink) return;
  if (!wLink->SearchKey("BDCODEMP;BDCHAVE", {Variant(prCodEmp), Variant(prChave)})) return;
  // Depends on the entry's links standing together after the search: the loop stops at the first
  // row of another key. Delete brings up the next row, so there is no Next.
  while (!wLink->IsEmpty() && !wLink->Eof() && wLink->GetCODEMP() == prCodEmp && wLink->GetCHAVE() == prChave) {
    const int wOrdemE115 = wLink->GetORDEME115();
    wE115->First();
    // Scans the whole dataset; Next is skipped after Delete because the following row has already
    // taken the place.
    while (!wE115->Eof()) {
      if (wE115->GetCODEMP() == prCodEmp && wE115->GetORDEME115() == wOrdemE115)
        wE115->Delete();
      else
        wE115->Next();
    }
    wLink->Delete();
  }
}

TTOL_OKA_EMP_TMOVENTE115MGR* TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVENTE115MGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVENTE115", prCad, prIntegracao, false, "", "tbTOL_OKA_EMP_TMOVENTE115"));
}

// The shared insert routines call GetChaveServidor with key 0 and quantity 1 and use the answer as
// the adjustment's order.
int TTOL_OKA_EMP_TMOVENTE115MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_TOL_OKA_EMP_TMOVENTE115(prCodEmp, prChave, prQtd);
}

TTOL_OKA_EMP_TMOVSAIE115MGR* TTOL_OKA_EMP_TMOVSAIE115MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                    bool prIntegracao) {
  // This table name is what ExecutaInsertsImportacaoE115 tests before it fills BDCHAVESAI.
  return CriaMgrTabela<TTOL_OKA_EMP_TMOVSAIE115MGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TMOVSAIE115", prCad, prIntegracao, false, "", "tbTOL_OKA_EMP_TMOVSAIE115"));
}

int TTOL_OKA_EMP_TMOVSAIE115MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_TOL_OKA_EMP_TMOVSAIE115(prCodEmp, prChave, prQtd);
}

// EhReducaoZ recognises this class by its name, so renaming it would change which amount, date and
// number columns are used for reductions.
TTOL_OKA_EMP_TREDZE115MGR* TTOL_OKA_EMP_TREDZE115MGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TREDZE115MGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TREDZE115", prCad, prIntegracao, false, "", "tbTOL_OKA_EMP_TREDZE115"));
}

int TTOL_OKA_EMP_TREDZE115MGR::GetChaveServidor(int prCodEmp, int prChave, int prQtd) {
  TYKMetodosClient wCliente(&Conexao());
  return wCliente.GetChave_TOL_OKA_EMP_TREDZE115(prCodEmp, prChave, prQtd);
}

// ---- SPED writer ----------------------------------------------------------------------------------

TImportacaoE115::TImportacaoE115(TComponent* prOwner) : FOwner(prOwner) {
  // Created with no owner, so the destructor has to free it. It starts as a staging manager with
  // its own session and code registry.
  FDaoProprio = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(nullptr, true, true, true);
  FDao = FDaoProprio;
  InicializaVariaveis();
}

TImportacaoE115::~TImportacaoE115() { delete FDaoProprio; }

// Redirects the records without taking ownership; the writer's own manager lives on until the
// destructor. Null makes SetRegistro raise.
void TImportacaoE115::SetOKA_EMP_TAJUICMSE115(TOKA_EMP_TAJUICMSE115MGR* prMgr) { FDao = prMgr; }

// The local order runs for the writer's whole life: records are written after one
// InicializaVariaveis each, and a restart would give two staged rows the same order.
void TImportacaoE115::InicializaVariaveis() {
  FCodEmp = FReferencia = -1;
  FVlrInfAdi = -1;
  FDescInfAdi = FCodInfAd52 = "#";
}

void TImportacaoE115::SetRegistro() {
  if (!FDao) throw Exception("Importação do E115 sem a tabela de destino.");
  FDao->Append();
  FDao->SetORDEME115(++FSequencia);
  FDao->SetCODEMP(FCodEmp);
  if (FReferencia != -1) FDao->SetREFERENCIA(FReferencia);
  if (FVlrInfAdi != -1) FDao->SetVLRINFADI(FVlrInfAdi);
  if (FDescInfAdi != "#") FDao->SetDESCINFADI(FDescInfAdi);
  // Rows written here get 103, while those generated from line items get 100.
  FDao->SetCODTIPO(103);
  if (FCodInfAd52 != "#") {
    if (TField* f = FDao->FindField("BDCODINFAD52")) f->SetAsString(FCodInfAd52);
    TOKA_BASE_TTABINFAD52MGR* wLista = FDao->GetDaoOKA_BASE_TTABINFAD52();
    TDAOFactory* wCodigos = wLista ? wLista->DAOOKA_BASE_TTABINFAD52Existentes() : nullptr;
    // The registry is searched with the code trimmed. An unknown code, or a manager without a
    // registry, leaves BDORDEM52 unset, while the code as given stays in BDCODINFAD52 where that
    // column exists.
    if (wCodigos && wCodigos->SearchKey("BDCODINFAD52", {Variant(Trim(FCodInfAd52))})) {
      FDao->SetORDEM52(Variant(wCodigos->FieldByName("BDORDEM52").AsInteger()));
      if (TField* f = FDao->FindField("BDDESC52"))
        f->SetAsString(Copy(wCodigos->FieldByName("BDDESCRICAO").AsString(), 1, 1000));
    }
  }
  // The session ties the row to the save, check and delete steps, which all select by it.
  if (FDao->GetHugeFileForTpIntegracao()) FDao->SetSESSAO(FDao->GetSessaoImp());
  FDao->Post();
}

}  // namespace escrita
