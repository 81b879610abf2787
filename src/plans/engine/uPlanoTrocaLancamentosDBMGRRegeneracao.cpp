// What a period run makes consistent around its script: before it, the accounts the new accounting
// will use are validated and the user confirms where cost centres or apportionments would be
// replaced; after it, the on-line accounting of the changed entries, the installments of entries
// whose payment condition changed, the M220/M620 adjustments staged by the script and the
// several-rate lines. Each step after the script writes all of its rows or none, and a step that
// fails makes the run report failure.

#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>
#include <set>
#include <unordered_set>

#include "core/uUtil_YK.h"
#include "entries/accounting/uContabilizacaoTemp.h"
#include "entries/accounting/uOKA_BASE_TPLANOACOESCCAUTO.h"
#include "entries/accounting/uProcessoRecontabilizaItemLancamentoServico.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uVerificaVariasAliquotas.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UsuarioMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

namespace uPlanoTrocaRegeneracao_ {

// A key of the lists: kind, company and entry (and, for accounting, the plan row's nature).
struct TChaveLista {
  int Tipo = 0;
  int Empresa = 0;
  int Chave = 0;
};

TChaveLista LeChave(const std::string& prChave) {
  TChaveLista w;
  std::vector<std::string> p;
  size_t i = 0;
  while (p.size() < 3) {
    const size_t j = prChave.find('.', i);
    p.push_back(prChave.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  if (p.size() >= 3) {
    w.Tipo = StrToIntDef(p[0], 0);
    w.Empresa = StrToIntDef(p[1], 0);
    w.Chave = StrToIntDef(p[2], 0);
  }
  return w;
}

constexpr size_t cTamanhoMaximoBloco = 30720;
constexpr int cInsertsPorBloco = 200;

const char* const cPerguntaCC =
    "Existem lançamentos com CC, ao optar em efetuar a troca, o CC será utilizado conforme plano do CC automático, se "
    "houver.\rDeseja continuar a troca?";
const char* const cPerguntaRateio =
    "Existem lançamentos com rateio, ao optar em efetuar a troca, a contabilização das notas serão feitas na conta da "
    "CFOP padrão.\rDeseja continuar a troca?";
const char* const cAbortado = "Processo de aplicação do plano de trocas abortado!";

// The suffix of a key kind.
std::string Sufixo(int prTipo) {
  switch (prTipo) {
    case 1: return "ENT";
    case 2: return "SAI";
    case 5:
    case 6: return "SER";
    default: return std::string();
  }
}

// Runs a script on the run's connection; its error raises.
void Executa(TDAOFactory* prDAO, const std::vector<std::string>& prScript) {
  if (prScript.empty()) return;
  const std::string e = prDAO->Executa_Script(prScript);
  if (!e.empty()) throw Exception(e);
}

}  // namespace uPlanoTrocaRegeneracao_

using namespace uPlanoTrocaRegeneracao_;

// ---- kind tables -------------------------------------------------------------------------------

std::string TPlanoTrocaLancamentosMGR::GetTabelaRateio() const {
  switch (TipoTrocaLancTroca) {
    case tltEntradas: return "OKA_EMP_TMOVRATENT";
    case tltSaidas: return "OKA_EMP_TMOVRATSAI";
    case tltRedZ: return "OKA_EMP_TMOVRATREDZVARCFOP";
    case tltServicos:
    case tltServEmi:
    case tltServRec: return "OKA_EMP_TMOVRATSER";
    default: return std::string();
  }
}

std::string TPlanoTrocaLancamentosMGR::GetTabelaTolLancRat() const {
  const std::string t = GetTabelaRateio();
  return t.empty() ? t : "TOL_" + t;
}

std::string TPlanoTrocaLancamentosMGR::GetChaveTol() const {
  switch (TipoTrocaLancTroca) {
    case tltEntradas: return "bdCHAVEENT";
    case tltSaidas: return "bdCHAVESAI";
    case tltRedZ: return "bdCHAVE";
    case tltServicos:
    case tltServEmi:
    case tltServRec: return "bdCHAVESER";
    default: return std::string();
  }
}

std::string TPlanoTrocaLancamentosMGR::GetFieldChaveLancTol() const {
  switch (TipoTrocaLancTroca) {
    case tltEntradas: return "bdchaveent";
    case tltRedZ: return "bdCHAVE";
    case tltServicos: return "bdchaveser";
    default: return "bdchavesai";
  }
}

// ---- helpers -----------------------------------------------------------------------------------

TInconsistencias_KVT* TPlanoTrocaLancamentosMGR::ListaInconsistencias() {
  if (Inconsistencias) return Inconsistencias;
  if (!FInconsistenciasProprias) FInconsistenciasProprias = std::make_unique<TInconsistencias_KVT>(nullptr);
  return FInconsistenciasProprias.get();
}

void TPlanoTrocaLancamentosMGR::FalhaRegeneracao(const std::string& prEtapa, const std::string& prErro) {
  FFalhasRegeneracao.push_back(prEtapa + ": " + prErro);
}

// A question of the run: "&Sim" then the user's process-security confirmation. A run with no one
// to answer refuses, as does any answer but "&Sim". The answer is logged; a refusal is shown.
bool TPlanoTrocaLancamentosMGR::PerguntaConfirmacao(const std::string& prPergunta) {
  const bool wDesassistido =
      TAmbiente::GetDesassistido() || dynamic_cast<TRespondedorDesassistido*>(&GetRespondedorDialogo());
  bool wAceito = false;
  if (!wDesassistido &&
      MessageDlgKVT(prPergunta, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) == mrYes)
    wAceito = TUsuarioMGR::ShowSegurancaProcesso(this);
  FTrocaAbortada = wAceito ? trocaNaoAbortar : trocaAbortar;
  FLogEvent.Add(prPergunta + (wAceito ? "   Sim" : "   Não"));
  FLogEvent.Add("");
  if (!wAceito) {
    FLogEvent.Grava(FDAOSqlLancamentos->Conexao(), CodEmp(), "Aplicação do plano de trocas");
    MessageDlgKVT(cAbortado, mtWarning, {mbOK}, 0);
  }
  return wAceito;
}

// ---- confirmations -----------------------------------------------------------------------------

bool TPlanoTrocaLancamentosMGR::VerificaLancamentosComCC() {
  if (ModoDono == 2) return FTrocaAbortada != trocaAbortar;
  if (!PodeAplicarPlanoCCAuto) return true;
  const int wEmpresa = CodEmp();
  std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wPlano(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
  if (wPlano->RetornaPlanoEmpresa(wEmpresa, FReferencia) <= 0) return true;
  // The lines the script applies the plan to, as they stand now, put by the builders' statements
  // into the key table for the plan's own answer; no builder gave them: nothing to check.
  const std::string wMov = MovimentoPlanoCCAuto();
  if (ChavesPlanoCCAuto.empty() || wMov.empty()) return true;
  TConexaoBanco& c = FDAOSqlLancamentos->Conexao();
  bool wAplicou = false;
  {
    // Undone at the end: the keys serve the question only.
    TEscopoTransacao wTransacao(c);
    for (const auto& s : ChavesPlanoCCAuto) c.ExecSQL(s);
    TTextoSQL q("SELECT BDAPLICOU FROM SP_APLICA_PLANO_CC_AUTO(");
    q.Literal(wMov) << ", " << wEmpresa << ", " << FReferencia << ", 1, 0, 0, 0, 1)";
    const auto r = c.ConsultaSQL(q.Texto());
    wAplicou = r.size() == 1 && !r[0][0].IsNull() && r[0][0].AsBoolean();
    c.ExecSQL("DELETE FROM TMP_OKA_EMP_TPLANOCCAUTO_CHAVES");
  }
  if (!wAplicou) return true;
  return PerguntaConfirmacao(cPerguntaCC);
}

std::string TPlanoTrocaLancamentosMGR::MovimentoPlanoCCAuto() const {
  switch (TipoTrocaLancTroca) {
    case tltEntradas: return "ENT";
    case tltSaidas: return "SAI";
    case tltRedZ: return "REDZ";
    case tltServicos:
    case tltServEmi:
    case tltServRec: return "SER";
    default: return "";
  }
}

std::string TPlanoTrocaLancamentosMGR::GravaLogPlanoCCAuto() {
  if (!PodeAplicarPlanoCCAuto) return "";
  TConexaoBanco& c = FDAOSqlLancamentos->Conexao();
  const auto wLinhas = c.ConsultaSQL("SELECT BDLINHA FROM TMP_OKA_EMP_TPLANOCCAUTO_LOG ORDER BY BDORDEM");
  c.ExecSQL("DELETE FROM TMP_OKA_EMP_TPLANOCCAUTO_LOG");
  if (wLinhas.empty()) return "";
  std::unique_ptr<TOKA_BASE_TPLANOACOESCCAUTOMGR> wPlano(TOKA_BASE_TPLANOACOESCCAUTOMGR::CreateMgr(nullptr));
  for (const auto& l : wLinhas) wPlano->AddLinhaLog(l[0].AsStringDef());
  return wPlano->SalvaLogConsulta(TAmbiente::GetPastaDados(), CodEmp(), MovimentoPlanoCCAuto());
}

std::string TPlanoTrocaLancamentosMGR::GetWhereRateio(int prEmpresa) const {
  // The apportionment of an entry to be re-accounted that already has apportionment links.
  TTextoSQL w(" WHERE (d.bdCODEMP = ");
  w << prEmpresa << ") " << "   AND (d.bdCHAVE BETWEEN " << FChaveMin << " and " << FChaveMax << ") "
    << " AND (d.BDCHAVE IN (SELECT t.bdCHAVELAN FROM ";
  w.Identificador(GetTabelaTolLancRat()) << " t WHERE t.bdCODEMP = d.bdCODEMP and t.bdCHAVELAN = d.BDCHAVE)) ";
  return w.Texto();
}

bool TPlanoTrocaLancamentosMGR::VerificaLancamentosComRateio() {
  // A locked period regenerates no accounting: there is nothing to warn about.
  if (ModoDono == 2 || PeriodoBloqueado) return FTrocaAbortada != trocaAbortar;
  const std::string wTabela = GetTabelaRateio();
  if (wTabela.empty()) return FTrocaAbortada != trocaAbortar;
  TTextoSQL s("SELECT FIRST 1 * FROM ");
  s.Identificador(wTabela) << " d "
                           << "JOIN TMP_OKA_EMP_TMOVTROCA_ONLINE online on (online.bdCODEMP = d.bdCODEMP and "
                              "online.bdCHAVE = d.bdCHAVE) ";
  const std::string wSQL = s.Texto() + GetWhereRateio(CodEmp());
  if (FDAOSqlLancamentos->Conexao().ConsultaSQL(wSQL).empty()) return FTrocaAbortada != trocaAbortar;
  return PerguntaConfirmacao(cPerguntaRateio);
}

// ---- accounting --------------------------------------------------------------------------------

bool TPlanoTrocaLancamentosMGR::SetOnlineImpostos(bool prValidandoLancamento) {
  TInconsistencias_KVT* l = ListaInconsistencias();
  if (l->CountErros() > 0) return false;
  if (!PeriodoBloqueado && TipoTrocaLancTroca >= tltEntradas && TipoTrocaLancTroca <= tltServicos)
    ContabilizaLancamentos(prValidandoLancamento);
  return l->CountErros() == 0;
}

std::vector<std::string> TPlanoTrocaLancamentosMGR::MontaBlocosTMP(const TStringList& prChaves,
                                                                   const std::vector<std::string>& prDelecoes,
                                                                   bool prComCFOP,
                                                                   std::vector<std::string>& prInserts) {
  prInserts = prDelecoes;
  std::unordered_set<std::string> wVistos(prDelecoes.begin(), prDelecoes.end());
  std::vector<std::string> wBlocos;
  std::string wBloco = "EXECUTE BLOCK AS BEGIN ";
  for (const auto& d : prDelecoes) wBloco += d;
  int wQtd = 0;
  for (int i = 0; i < prChaves.Count(); ++i) {
    if (wBloco.size() > cTamanhoMaximoBloco || wQtd > cInsertsPorBloco) {
      wBlocos.push_back(wBloco + " END;");
      wBloco = " EXECUTE BLOCK AS BEGIN ";
      wQtd = 0;
    }
    const auto* o = static_cast<const TAcoesObj*>(prChaves.Objects(i));
    if (!o) continue;
    for (const std::string* s : {&o->InsertTMP, prComCFOP ? &o->InsertTMPCFOP : nullptr}) {
      if (!s || s->empty() || !wVistos.insert(*s).second) continue;
      prInserts.push_back(*s);
      wBloco += " " + *s;
      ++wQtd;
    }
  }
  wBlocos.push_back(wBloco + " END; ");
  return wBlocos;
}

void TPlanoTrocaLancamentosMGR::SetDados_TMP_OKA_EMP_TMOVTROCA_ONLINE(std::vector<std::string>& prInserts) {
  Executa(FDAOSqlLancamentos, MontaBlocosTMP(*FListaChavesContabilizar,
                                             {" delete from TMP_OKA_EMP_TMOVTROCA_ONLINE;",
                                              " delete from TMP_OKA_EMP_TMOVTROCA_CFOP;"},
                                             true, prInserts));
}

void TPlanoTrocaLancamentosMGR::SetDados_TMP_OKA_EMP_TMOVTROCA_CONDPGTO(std::vector<std::string>& prInserts) {
  Executa(FDAOSqlLancamentos, MontaBlocosTMP(*FListaChavesCondPgto, {" delete from TMP_OKA_EMP_TMOVTROCA_CONDPGTO;"},
                                             false, prInserts));
}

std::vector<std::string> TPlanoTrocaLancamentosMGR::MontaDeleteTols(int prTipo, int prEmpresa, int prChave) {
  std::vector<std::string> w;
  auto wPar = [&](TTextoSQL::TTrecho prTol, TTextoSQL::TTrecho prColuna, TTextoSQL::TTrecho prRat) {
    TTextoSQL a(" delete from ");
    a << prTol << " where BDCODEMP = " << prEmpresa << " and " << prColuna << " = " << prChave << "; ";
    TTextoSQL b(" delete from ");
    b << prRat << " where BDCODEMP = " << prEmpresa << " and BDCHAVELAN = " << prChave << "; ";
    w.push_back(a.Texto());
    w.push_back(b.Texto());
  };
  switch (prTipo) {
    case 1: wPar("TOL_OKA_EMP_TMOVENT", "BDCHAVEENT", "TOL_OKA_EMP_TMOVRATENT"); break;
    case 2: wPar("TOL_OKA_EMP_TMOVSAI", "BDCHAVESAI", "TOL_OKA_EMP_TMOVRATSAI"); break;
    case 3: wPar("TOL_OKA_EMP_TREDZVARCFOP", "BDCHAVECFOP", "TOL_OKA_EMP_TMOVRATREDZVARCFOP"); break;
    case 5:
    case 6: {
      wPar("TOL_OKA_EMP_TMOVSER", "BDCHAVESER", "TOL_OKA_EMP_TMOVRATSER");
      TTextoSQL f(" delete from TOL_OKA_EMP_TSERAUTOFOLHA tol  where tol.BDCODEMP = ");
      f << prEmpresa << " and        tol.BDCHAVEYK = " << prChave
        << " and exists (select 1 from OKA_EMP_TMOVSERITENS it join TATVMUNICIPAL atv on (atv.BDCODATVM = "
           "it.BDCODATVM) where it.BDCODEMP = tol.BDCODEMP and it.BDCHAVE = tol.BDCHAVEYK and "
           "(atv.BDCONTABILIZAYK = 'TRUE' or atv.BDCONTABILIZAYKPJMEI = 'TRUE')); ";
      w.push_back(f.Texto());
      break;
    }
    default: break;
  }
  return w;
}

void TPlanoTrocaLancamentosMGR::ContabilizaLancamentos(bool prValidandoLancamento) {
  if (!FListaChavesContabilizar || FListaChavesContabilizar->Count() == 0) return;
  std::vector<std::string> wInserts;
  const bool wServico =
      TipoTrocaLancTroca == tltServicos || TipoTrocaLancTroca == tltServEmi || TipoTrocaLancTroca == tltServRec;
  for (int k : {1, 2, 3, 5, 6}) {
    if (wServico ? (k != 5 && k != 6) : k != static_cast<int>(TipoTrocaLancTroca)) continue;
    // Entries and exits are posted with the script (ExecutaContabilizacaoTemp).
    if (!prValidandoLancamento && (k == 1 || k == 2)) continue;
    int wQtd = 0;
    std::vector<std::string> wDelecoes;
    std::set<std::pair<int, int>> wVistas;
    for (int i = 0; i < FListaChavesContabilizar->Count(); ++i) {
      const TChaveLista c = LeChave((*FListaChavesContabilizar)[i]);
      if (c.Tipo != k) continue;
      ++wQtd;
      if (!prValidandoLancamento && wVistas.insert({c.Empresa, c.Chave}).second)
        for (auto& d : MontaDeleteTols(k, c.Empresa, c.Chave)) wDelecoes.push_back(std::move(d));
    }
    if (wQtd == 0) continue;
    if (prValidandoLancamento) {
      SetDados_TMP_OKA_EMP_TMOVTROCA_ONLINE(wInserts);
      SetDados_TMP_OKA_EMP_TMOVTROCA_CONDPGTO(wInserts);
      FTMPPreenchidas = true;
    } else {
      wInserts.clear();
    }
    if (k == 1 || k == 2) {
      ExecutaValidacaoContabilizacaoDB(k, wInserts);
    } else if (k == 5 || k == 6) {
      if (prValidandoLancamento) ExecutaValidacaoContabilizacaoDB(k, wInserts);
      ExecutaContabilizacao(k, prValidandoLancamento, wDelecoes);
    } else {
      ExecutaContabilizacao(k, prValidandoLancamento, wDelecoes);
    }
  }
}

void TPlanoTrocaLancamentosMGR::ExecutaValidacaoContabilizacaoDB(int prTipoLan, const std::vector<std::string>& prLista) {
  const std::string wSufixo = Sufixo(prTipoLan);
  if (wSufixo.empty()) return;
  FDicContTemp[wSufixo] = FSessao;
  std::vector<std::string> wScript = prLista;
  const std::vector<std::string> wTroca = FListaSqlTroca.ToVector();
  std::vector<std::string> wAntes;
  for (int i = 0; i < FScriptBeforePreContab.Count(); ++i) wAntes.push_back(FScriptBeforePreContab[i]);
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(wScript, wSufixo, this, FSessao, EditCodEmp, std::nullopt,
                                                 std::nullopt, &wTroca, &wAntes);
  for (const auto& s : wAntes) {
    const std::string u = UpperCase(s);
    if (u.find("TMP_OKA_TMOVENTFUNRURAL_TEMP") != std::string::npos ||
        u.find("TMP_OKA_TMOVSAIFUNRURAL_TEMP") != std::string::npos)
      continue;
    wScript.push_back(s);
  }
  TContabilizacaoTemp::ValidaContasTemp(wScript, wSufixo, this, FSessao, EditCodEmp, ListaInconsistencias(), 0, false);
}

void TPlanoTrocaLancamentosMGR::ExecutaContabilizacao(int prTipoLan, bool prValidandoLancamento,
                                                      const std::vector<std::string>& prDelecoes) {
  TInconsistencias_KVT* l = ListaInconsistencias();
  const int wErrosAntes = l->CountErros();
  const TDateTime wIni = EditDataInicial ? EditDataInicial->GetDataTexto() : TDateTime();
  const TDateTime wFim = EditDataFinal ? EditDataFinal->GetDataTexto() : TDateTime();
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  TContabilizacaoMGR* wContab = nullptr;
  if (prTipoLan == 3) {
    auto* m = TOKA_EMP_TREDZVARCFOPMGR::CreateMgr(wDono.get(), false, false, tpTable, false);
    m->SetConexao(&FDAOSqlLancamentos->Conexao());
    auto* wCC = TOKA_EMP_TMOVCCREDZMGR::CreateMgr(wDono.get());
    m->SetOKA_EMP_TMOVCCPADRAO(wCC);
    m->SetPlanoTrocaGlobal(true);
    m->SetTrocaValidandoLancamento(prValidandoLancamento);
    wContab = m->Criar_Contabilizacao(100);
    m->ReContabiliza(wIni, wFim, 0, CodEmp(), l);
  } else if (prTipoLan == 5 || prTipoLan == 6) {
    auto* wItem = TLancamentoItemServicoMGR::CreateMgr(wDono.get(), false, false);
    wItem->SetConexao(&FDAOSqlLancamentos->Conexao());
    auto* e = new TProcessoRecontabilizaItemLancamentoServico(wDono.get());
    // Issued services (kind 5) and received ones (kind 6) are re-accounted apart.
    e->TipoLanc = prTipoLan == 5 ? 0 : 1;
    e->SetPlanoTrocaGlobal(true);
    e->SetValidandoLancamento(prValidandoLancamento);
    e->onExecuteContabilizacaoManual = wItem->onExecuteContabilizacaoManual;
    wContab = wItem->Criar_Contabilizacao(100);
    e->ReContabiliza(wItem, wIni, wFim, 0, CodEmp(), l);
  } else {
    return;
  }
  if (prValidandoLancamento) return;
  if (l->CountErros() > wErrosAntes)
    throw Exception("a contabilização encontrou inconsistências; nada foi gravado.");
  // The kind's old links go with its new postings, in one transaction.
  wContab->Contabilizar(prDelecoes);
}

std::vector<std::string> TPlanoTrocaLancamentosMGR::InsereDeleteTols() const {
  std::vector<std::string> w;
  if (!FListaChavesContabilizar) return w;
  std::set<std::tuple<int, int, int>> wVistas;
  for (int i = 0; i < FListaChavesContabilizar->Count(); ++i) {
    const TChaveLista c = LeChave((*FListaChavesContabilizar)[i]);
    if ((c.Tipo != 1 && c.Tipo != 2) || !wVistas.insert({c.Tipo, c.Empresa, c.Chave}).second) continue;
    for (auto& d : MontaDeleteTols(c.Tipo, c.Empresa, c.Chave)) w.push_back(std::move(d));
  }
  return w;
}

void TPlanoTrocaLancamentosMGR::ExecutaContabilizacaoTemp(TStringList& prScript) {
  std::vector<std::string> w = InsereDeleteTols();
  for (const auto& [wSufixo, wSessao] : FDicContTemp)
    if (wSufixo == "ENT" || wSufixo == "SAI")
      TContabilizacaoTemp::ExecutaContabilizacaoTemp(w, wSufixo, this, wSessao, EditCodEmp);
  for (const auto& s : w) prScript.Add(s);
}

// ---- installments ------------------------------------------------------------------------------

void TPlanoTrocaLancamentosMGR::SetDadosParcelamentoAutomatico() {
  std::string wSufixo, wTabela;
  TTipoMovimento wMov{};
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  TMovParMGR* wPar = nullptr;
  switch (TipoTrocaLancTroca) {
    case tltEntradas:
      wPar = TMovParEntMGR::CreateMgr(wDono.get(), false, true, false);
      wMov = tmEntradas, wSufixo = "ENT", wTabela = "OKA_EMP_TMOVENTPAR";
      break;
    case tltSaidas:
      wPar = TMovParSaiMGR::CreateMgr(wDono.get(), false, false, true, false);
      wMov = tmSaidas, wSufixo = "SAI", wTabela = "OKA_EMP_TMOVSAIPAR";
      break;
    case tltServicos:
      wPar = TMovParSerMGR::CreateMgr(wDono.get(), false, true, false);
      wMov = tmServicoEmitidos, wSufixo = "SER", wTabela = "OKA_EMP_TMOVSERPAR";
      break;
    default: return;
  }
  // Only entries whose payment condition the plan changed.
  if (!FListaChavesCondPgto || FListaChavesCondPgto->Count() == 0) return;
  wPar->SetConexao(&FDAOSqlLancamentos->Conexao());
  const int wEmp = CodEmp();
  if (!FTMPPreenchidas) {
    std::vector<std::string> wInserts;
    SetDados_TMP_OKA_EMP_TMOVTROCA_CONDPGTO(wInserts);
  }
  // The headers as the script left them, in a session of their own: the generation reads their
  // condition, value, date and withholdings there.
  const int wSessao = FDAOSqlLancamentos->GetSessaoHugeFile();
  {
    std::vector<std::string> w{"delete from TMP_OKA_EMP_TMOVTROCA_ONLINE"};
    TTextoSQL s("insert into TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) select distinct BDCODEMP, BDCHAVE from "
                "TMP_OKA_EMP_TMOVTROCA_CONDPGTO where BDCODEMP = ");
    s << wEmp;
    w.push_back(s.Texto());
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, wSufixo, this, wSessao, EditCodEmp);
    Executa(FDAOSqlLancamentos, w);
    // The accounting that follows reads the entries to re-account there again.
    std::vector<std::string> wInserts;
    if (FTMPPreenchidas)
      SetDados_TMP_OKA_EMP_TMOVTROCA_ONLINE(wInserts);
    else
      Executa(FDAOSqlLancamentos, {"delete from TMP_OKA_EMP_TMOVTROCA_ONLINE"});
  }
  wPar->SetPlanoTroca(true);
  wPar->SetCodigoPla(1);
  wPar->SetSessaoImp(wSessao);
  wPar->GerarParcelasAutomaticasHugeFile(wMov, wEmp, false);

  // Entries whose installments go: a new condition other than 1, or installments not kept.
  TTextoSQL wRemovidas(
      " exists (select 1 from TMP_OKA_EMP_TMOVTROCA_CONDPGTO c where c.BDCODEMP = x.BDCODEMP and c.BDCHAVE = "
      "x.BDCHAVE and ((c.BDCONDPGTOPARA <> 1) or (c.BDMANTERPARCELAS <> 'TRUE'))) ");
  std::vector<std::string> wScript;
  // The grouped settlements of those entries go whole (every kind's share of the group).
  {
    TTextoSQL s("SELECT DISTINCT x.BDORDEMAGRUP FROM ");
    s.Identificador(wTabela + "PGTO") << " x WHERE x.BDCODEMP = " << wEmp << " AND x.BDCHAVE BETWEEN " << FChaveMin
                                      << " AND " << FChaveMax << " AND x.BDORDEMAGRUP > 0 AND " << wRemovidas;
    for (const auto& l : FDAOSqlLancamentos->Conexao().ConsultaSQL(s.Texto())) {
      const int64_t g = l[0].AsInt64Def();
      for (TTextoSQL::TTrecho t : {TTextoSQL::TTrecho("DELETE FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC WHERE BDCODEMP = "),
                                   TTextoSQL::TTrecho("DELETE FROM OKA_EMP_TMOVENTPARPGTO WHERE BDCODEMP = "),
                                   TTextoSQL::TTrecho("DELETE FROM OKA_EMP_TMOVSAIPARPGTO WHERE BDCODEMP = "),
                                   TTextoSQL::TTrecho("DELETE FROM OKA_EMP_TMOVSERPARPGTO WHERE BDCODEMP = "),
                                   TTextoSQL::TTrecho("DELETE FROM OKA_EMP_TMOVF100PARPGTO WHERE BDCODEMP = ")}) {
        TTextoSQL d(t);
        d << wEmp << " AND BDORDEMAGRUP = " << g << "; ";
        wScript.push_back(d.Texto());
      }
    }
  }
  wScript.push_back(TTrocaTemp::GetDeleteParcelas_CondPgto(wEmp, FChaveMin, FChaveMax, wTabela, 0));
  // The installments generated for those entries are written in their place.
  {
    const char* cColunas =
        "BDCODEMP, BDCHAVE, BDORDEMPAR, BDPARCELAPAR, BDCODIGOPLA, BDDUPLICATAPAR, BDVALORPAR, BDVALORBRUTO, "
        "BDDATAVENCTOPAR, BDVALORRETPIS, BDVALORRETCOFINS, BDVALORRETCSLL, BDVALORRETIRRF, BDVALORRETISSQN, "
        "BDVALORRETINSS";
    TTextoSQL s("insert into ");
    s.Identificador(wTabela);
    const std::string wInsert = s.Texto() + " (" + cColunas + ") select " + cColunas + " from TMP_" + wTabela +
                                "_TEMP x where x.BDSESSAO = " + std::to_string(wSessao) +
                                " and x.BDCODEMP = " + std::to_string(wEmp) + " and " + wRemovidas.Texto();
    wScript.push_back(wInsert);
  }
  Executa(FDAOSqlLancamentos, wScript);
  // The session's copies are no longer needed.
  TTextoSQL wLimpa("delete from ");
  wLimpa.Identificador("TMP_" + wTabela + "_TEMP") << " where BDSESSAO = " << wSessao;
  Executa(FDAOSqlLancamentos, {wLimpa.Texto()});
}

// ---- M220/M620 ---------------------------------------------------------------------------------

std::string TPlanoTrocaLancamentosMGR::AtualizaTOLM220620(int prEmpresa, int prSessao, bool prDelete) {
  if (prDelete) {
    // The old links of the entries staged in this session only.
    TTextoSQL w("DELETE FROM TOL_OKA_EMP_TAJUENTAPUPCM220620 ");
    w << "WHERE BDCODEMP = " << prEmpresa << " AND BDCHAVE IN "
      << "(SELECT X.BDCHAVELAN BDCHAVE FROM TMP_OKA_EMP_TAJU220620_TEMP X WHERE BDCODEMP = " << prEmpresa
      << " AND X.BDSESSAO = " << prSessao << ");";
    return w.Texto();
  }
  // Each entry is linked to each adjustment its staged rows were grouped into (the same groups as
  // InsertM220620: an adjustment belongs to one entry, and goes with its link).
  TTextoSQL w("INSERT INTO TOL_OKA_EMP_TAJUENTAPUPCM220620 (BDCODEMP, BDCHAVE, BDCHAVEM220620, BDREFERENCIA) "
              "SELECT BDCODEMP, BDCHAVELAN, MIN(BDCHAVE), BDREFERENCIA FROM TMP_OKA_EMP_TAJU220620_TEMP "
              "WHERE BDCODEMP = ");
  w << prEmpresa << " AND BDSESSAO = " << prSessao
    << " AND BDCHAVELAN IS NOT NULL GROUP BY BDCODEMP, BDCHAVELAN, BDCODAJUEFDC, BDCODCSOCIAL, BDREFERENCIA, "
       "BDALIQPIS, BDALIQCOFINS, BDTIPOAJUSTE, BDNUMERODOC, BDDATAREF, BDDESCRICAO, BDCODTIPO;";
  return w.Texto();
}

std::string TPlanoTrocaLancamentosMGR::AtualizaTempM220620(int prEmpresa, int prChaves, int prSessao, bool prDelete) {
  if (prDelete) {
    TTextoSQL w("DELETE FROM TMP_OKA_EMP_TAJU220620_TEMP WHERE BDSESSAO =");
    w << prSessao << " AND BDCODEMP = " << prEmpresa << ";";
    return w.Texto();
  }
  TTextoSQL w("UPDATE TMP_OKA_EMP_TAJU220620_TEMP SET BDCHAVE = (");
  w << prChaves << "- (BDCHAVE - 1)) WHERE BDSESSAO = " << prSessao << " AND BDCODEMP = " << prEmpresa << ";";
  return w.Texto();
}

std::string TPlanoTrocaLancamentosMGR::InsertM220620(int prEmpresa, int prSessao) {
  TTextoSQL w("INSERT INTO OKA_EMP_TAJUAPUPCM220620 (BDCODEMP, BDCHAVE, BDCODAJUEFDC, BDCODCSOCIAL, BDREFERENCIA, "
              "BDALIQPIS, BDALIQCOFINS, BDTIPOAJUSTE, BDNUMERODOC, BDDATAREF, BDDESCRICAO, BDVLRAJUPIS, BDVLRAJUCOFINS, "
              "BDCODTIPO) SELECT BDCODEMP, MIN(BDCHAVE), BDCODAJUEFDC, BDCODCSOCIAL, BDREFERENCIA, BDALIQPIS, "
              "BDALIQCOFINS, BDTIPOAJUSTE, BDNUMERODOC, BDDATAREF, BDDESCRICAO, SUM(BDVLRAJUPIS), SUM(BDVLRAJUCOFINS), "
              "BDCODTIPO FROM TMP_OKA_EMP_TAJU220620_TEMP WHERE BDCODEMP = ");
  w << prEmpresa << " AND BDSESSAO = " << prSessao
    << " GROUP BY BDCODEMP, BDCHAVELAN, BDCODAJUEFDC, BDCODCSOCIAL, BDREFERENCIA, BDALIQPIS, BDALIQCOFINS, BDTIPOAJUSTE, "
       "BDNUMERODOC, BDDATAREF, BDDESCRICAO, BDCODTIPO;";
  return w.Texto();
}

void TPlanoTrocaLancamentosMGR::DeleteTOLM220620() {
  Executa(FDAOSqlLancamentos, {AtualizaTOLM220620(CodEmp(), FSessao, true)});
}

void TPlanoTrocaLancamentosMGR::SetReservaChavesM220620() {
  const int wEmp = CodEmp();
  TTextoSQL c("SELECT COUNT(*) BDQTD FROM TMP_OKA_EMP_TAJU220620_TEMP M WHERE M.bdCODEMP = ");
  c << wEmp << " AND M.BDSESSAO = " << FSessao;
  const int n = static_cast<int>(FDAOSqlLancamentos->Conexao().ValorSQL(c.Texto()).AsInt64Def());
  if (n <= 0) return;
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  auto* m = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(wDono.get(), true, false);
  const int K = m->GetChaveServidor(wEmp, 0, n);
  std::string wErro;
  if (K <= 0)
    wErro = "o servidor não reservou as chaves dos ajustes.";
  else
    wErro = FDAOSqlLancamentos->Executa_Script(std::vector<std::string>{
        AtualizaTOLM220620(wEmp, FSessao, true), AtualizaTempM220620(wEmp, K, FSessao, false),
        InsertM220620(wEmp, FSessao), AtualizaTOLM220620(wEmp, FSessao, false),
        AtualizaTempM220620(wEmp, K, FSessao, true)});
  if (wErro.empty()) return;
  FechaStatus();
  MessageDlgKVT("Erro na inserção dos ajustes do ^M220!\rErro: " + wErro, mtWarning, {mbOK}, 0);
  FalhaRegeneracao("ajustes M220/M620", wErro);
}

// ---- several rates -----------------------------------------------------------------------------

std::string TPlanoTrocaLancamentosMGR::GetSqlVariasAliquotasDuplicadas() const {
  const bool wSaida = TipoTrocaLancTroca == tltSaidas;
  TTextoSQL w("select VARALIQ.* from (");
  const std::string wItens = GetTableNameItens(), wVarAliq = GetTabelaVarAliq();
  std::string s = w.Texto() + EditaConsulta(FSqlConsulta, wSaida) + ") lanfil " + "left outer join " + wItens +
                  " itens on (itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave) " + "join " +
                  wVarAliq +
                  " VARALIQ on (VARALIQ.bdcodemp = lanfil.bdcodemp and VARALIQ.bdchave = lanfil.bdchave and "
                  "VARALIQ.bdordem = itens.bdordem) " +
                  "where varaliq.bdchave in ( select aux.BDCHAVE from " + wVarAliq +
                  " aux where aux.bdcodemp = VARALIQ.bdcodemp and aux.bdchave = VARALIQ.bdchave and aux.bdordem = "
                  "VARALIQ.bdordem group by BDCODEMP,BDCHAVE,BDORDEM,BDALIQICMS having (Count(*) >= 2)  ) ";
  if (!FWhereSql.Vazio()) s += " " + WhereComoAnd(FWhereSql).Texto();
  return s;
}

std::string TPlanoTrocaLancamentosMGR::GetSqlVariasAliquotasDuplicadasRedZ() const {
  // The detail's columns by name: its key and ICMS columns would shadow the total's, and a total
  // without details would read as a row of no reading.
  return "select c425.BDBASEICMS as BDBASEICMSC425, c425.BDVLRICMS as BDVLRICMSC425, VARALIQ.*, c425.BDORDEMTOT, "
         "c425.BDORDEMC425, c425.BDCODPROD, c425.BDCODNATREC, c425.BDCODCSTCOF, c425.BDCODCSTPIS, c425.BDQTDACU, "
         "c425.BDVLRACU, c425.BDVLRPIS, c425.BDVL_BC_PIS, c425.BDALIQ_PIS, c425.BDQUANT_BC_PIS, c425.BDALIQ_PIS_QUANT, "
         "c425.BDVL_BC_COFINS, c425.BDALIQ_COFINS, c425.BDQUANT_BC_COFINS, c425.BDALIQ_COFINS_QUANT, c425.BDNUMTOT, "
         "c425.BDVLRCOFINS, c425.BDCODCSTICMS, c425.BDCODNAT, c425.BDALIQTOT from (" +
         FSqlConsulta +
         ") lanfil join OKA_EMP_TREDZ redz on (redz.BDCODEMP = LANFIL.BDCODEMP and redz.BDCHAVE = LANFIL.BDCHAVE) "
         "join OKA_EMP_TREDZVARALIQ VARALIQ on (VARALIQ.bdcodemp = redz.bdcodemp and VARALIQ.bdchave = redz.bdchave) "
         "left outer join OKA_EMP_TREDZC425ALIQ C425 on (C425.BDCODEMP = VARALIQ.BDCODEMP and C425.BDCHAVE = "
         "VARALIQ.BDCHAVE and C425.BDORDEMICMS = VARALIQ.bdordemicms) "
         // Every total of a reading that repeats a rate: the merge renumbers the reading's totals
         // 1..n, so a total it did not hand on could hold the order a merged one takes.
         "where exists (select 1 from OKA_EMP_TREDZVARALIQ aux where aux.BDCODEMP = VARALIQ.BDCODEMP and aux.BDCHAVE = "
         "VARALIQ.BDCHAVE group by aux.BDALIQICMS having (Count(*) >= 2)) "
         // The readings of the run, as its selection stored them (the screen's filter names the
         // aliases of its own selection, ECF items among them, which this statement lacks).
         "and exists (select 1 from TMP_OKA_EMP_TPLANOTROCATEMP t where t.BDCODEMP = redz.BDCODEMP and t.BDCHAVE = "
         "redz.BDCHAVE) order by varaliq.bdordemicms desc";
}

bool TPlanoTrocaLancamentosMGR::VerificaVariasAliquotasDuplicadas() {
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  TDAOFactory* wItens = TipoTrocaLancTroca == tltEntradas
                            ? static_cast<TDAOFactory*>(TLancamentoItemEntradaMGR::CreateMgr(wDono.get(), false, false))
                            : TLancamentoItemSaidaMGR::CreateMgr(wDono.get(), false, false, false);
  wItens->SetConexao(&FDAOSqlLancamentos->Conexao());
  auto* v = new TVerificaVariasAliquotas(wDono.get());
  v->SetTableNameItens(GetTableNameItens());
  v->SetTabelaVarAliq(GetTabelaVarAliq());
  wItens->CommandText(GetSqlVariasAliquotasDuplicadas(), eaOpen);
  if (wItens->IsEmpty()) return true;
  wItens->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE;BDORDEM;BDALIQICMS");
  v->SetDao(wItens);
  for (wItens->First(); !wItens->Eof(); wItens->Next()) v->SetListaAliquotas();
  return v->Execute();
}

bool TPlanoTrocaLancamentosMGR::VerificaVariasAliquotasDuplicadasRedZ() {
  std::unique_ptr<TComponent> wDono = std::make_unique<TComponent>(nullptr);
  TSQLMGR* wSQL = TSQLMGR::CreateMgr(wDono.get());
  wSQL->SetConexao(&FDAOSqlLancamentos->Conexao());
  auto* v = new TVerificaVariasAliquotasRedZ(wDono.get());
  wSQL->CommandText(GetSqlVariasAliquotasDuplicadasRedZ(), eaOpen);
  if (wSQL->IsEmpty()) return true;
  wSQL->SetIndexFieldNamesProperty("BDCODEMP;BDCHAVE;BDORDEMICMS;BDALIQICMS");
  v->SetDao(wSQL);
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) v->SetListaAliquotas();
  v->SetGeraC490(FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty() &&
                 UpperCase(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDGERAC490")) == "TRUE");
  return v->Execute();
}

// ---- after the script --------------------------------------------------------------------------

void TPlanoTrocaLancamentosMGR::Regenera() {
  FFalhasRegeneracao.clear();
  auto wEtapa = [&](const char* prNome, const std::function<void()>& prEtapa) {
    try {
      prEtapa();
    } catch (const std::exception& e) {
      FalhaRegeneracao(prNome, e.what());
    }
  };
  wEtapa("log do plano de centro de custo automático", [&] { GravaLogPlanoCCAuto(); });
  wEtapa("parcelas", [&] { SetDadosParcelamentoAutomatico(); });
  Status("Aplicando contabilização, aguarde...");
  wEtapa("contabilização", [&] {
    if (!SetOnlineImpostos(false)) throw Exception("a contabilização encontrou inconsistências; nada foi gravado.");
  });
  wEtapa("ajustes M220/M620", [&] { SetReservaChavesM220620(); });
  FechaStatus();
  wEtapa("várias alíquotas", [&] {
    bool wOk = true;
    if (TipoTrocaLancTroca == tltEntradas || TipoTrocaLancTroca == tltSaidas)
      wOk = VerificaVariasAliquotasDuplicadas();
    else if (TipoTrocaLancTroca == tltRedZ)
      wOk = VerificaVariasAliquotasDuplicadasRedZ();
    if (!wOk) throw Exception("as várias alíquotas não foram atualizadas.");
  });
}

}  // namespace escrita
