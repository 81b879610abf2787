#include "plans/scripts/DadosScriptLancamento.h"

#include <memory>

#include "plans/scripts/ReescritaFiltro.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/UsuarioMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace DadosScriptLancamento_ {

constexpr const char* cSufixoSim = "   Sim";
constexpr const char* cSufixoNao = "   Não";

// The SPED tables of a row's model (no model: all three), for the tax-situation filters of PIS and
// COFINS; none for a model the three do not keep.
std::vector<std::string> TabelasSpedDoModelo(int prModelo, const std::string& prSufixo) {
  const std::string c500 = "OKA_EMP_TC500" + prSufixo, d100 = "OKA_EMP_TD100" + prSufixo,
                    d500 = "OKA_EMP_TD500" + prSufixo;
  auto Em = [&](std::initializer_list<int> l) {
    for (int m : l)
      if (m == prModelo) return true;
    return false;
  };
  if (prModelo <= 0) return {c500, d100, d500};
  if (Em({6, 28, 29})) return {c500};
  if (Em({7, 8, 9, 10, 26, 27, 57, 63, 67})) return {d100};
  if (Em({21, 22})) return {d500};
  return {};
}

// The name of the movement of a grouped settlement; another value repeats the previous one.
std::string NomeMovimento(int prTipo, const std::string& prAnterior) {
  switch (prTipo) {
    case 0: return "Entrada";
    case 1: return "Saída";
    case 2:
    case 3: return "Serviço";
    case 4:
    case 5: return "Demais documentos";
    default: return prAnterior;
  }
}

std::string JuntaLinhasCabecalho(const std::vector<std::string>& prLinhas) {
  std::string w;
  for (const auto& l : prLinhas) w += (w.empty() ? "" : "\n") + l;
  return w;
}

}  // namespace DadosScriptLancamento_

using namespace DadosScriptLancamento_;

const char* const TDadosScriptLancamento::cPerguntaParcelas =
    "Existem lançamentos à prazo com parcelas, ao optar em efetuar a troca, as parcelas serão excluídas.\r"
    "Deseja continuar a troca?";
const char* const TDadosScriptLancamento::cPerguntaBaixasAgrupadas =
    "Existem parcelas baixadas com contabilização agrupada nos documentos filtrados, caso prossiga com o processo "
    "de troca, as parcelas e baixas do mesmo agrupamento serão excluídas.\rDeseja continuar com a troca?";

TDadosScriptLancamento::~TDadosScriptLancamento() {
  FListaSqlTroca = nullptr;
  FParametroTroca = nullptr;
  FDAONatOpe = nullptr;
  FDAOProdutos = nullptr;
  FDAONCM = nullptr;
}

void TDadosScriptLancamento::Inicializa() {
  FTableName.clear();
  FSerie.clear();
  FCodNatTroca.clear();
  FAliqICMSNovaNota = TTextoSQL();
  FChaveTroca = 0;
  FZerarVlrNota = false;
  FCondPgto = -1;
}

bool TDadosScriptLancamento::Servicos() const {
  return FTipoLan == tltServicos || FTipoLan == tltServEmi || FTipoLan == tltServRec;
}

TDadosScriptLancamento::TTabelas TDadosScriptLancamento::Tabelas() const {
  if (FTipoLan == tltEntradas)
    return {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVENTVARALIQ", "OKA_EMP_TMOVPROENT", "ENT"};
  // Service items have no several-rate rows and no product lines of this path.
  if (Servicos()) return {"OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS", "", "", "SER"};
  return {"OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVSAIVARALIQ", "OKA_EMP_TMOVPROSAI", "SAI"};
}

int TDadosScriptLancamento::Empresa() const { return TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDCODEMP"); }

TOKA_BASE_TPLANOACOESTROCAMGR* TDadosScriptLancamento::Plano() const {
  return dynamic_cast<TOKA_BASE_TPLANOACOESTROCAMGR*>(Owner());
}

TTrocaAbortada TDadosScriptLancamento::Abortada() const { return Plano() ? Plano()->GetTrocaAbortada() : trocaNenhum; }

bool TDadosScriptLancamento::Pergunta(const std::string& prPergunta) {
  const bool wSim = !RespondedorDesassistidoAtivo() &&
                    MessageDlgKVT(prPergunta, mtWarning, TMsgDlgButtons{mbYes, mbNo}, 0, {"&Sim", "&Não"}) == mrYes;
  if (TOKA_BASE_TPLANOACOESTROCAMGR* p = Plano()) {
    p->SetTrocaAbortada(wSim ? trocaNaoAbortar : trocaAbortar);
    p->SetMensagemTrocaAbortada(prPergunta + (wSim ? cSufixoSim : cSufixoNao));
  }
  return wSim;
}

// ---- WHERE lines

std::vector<std::string> TDadosScriptLancamento::LinhasFiltroCabecalho() const {
  std::vector<std::string> w;
  if (!FDAOAcoesExistentes) return w;
  TOKA_BASE_TPLANOACOESTROCA& p = *FDAOAcoesExistentes;
  if (const int c = ConsuFinalFilPlano(p); !Servicos() && c >= 0) {
    TTextoSQL x("and lan.BDCONSUFINAL = ");
    w.push_back((x << c << " ").Texto());
  }
  if (const std::string e = p.GetESPECIE(); !e.empty()) {
    TTextoSQL x("and upper(lan.bdespecie) = ");
    w.push_back((x.Literal(UpperCase(e)) << " ").Texto());
  }
  if (const std::string e = p.GetSERIE(); !e.empty()) {
    TTextoSQL x("and upper(lan.bdserie) = ");
    w.push_back((x.Literal(UpperCase(e)) << " ").Texto());
  }
  if (const int m = p.GetMODELO(); m > 0) {
    TTextoSQL x("and lan.bdmodelo = ");
    w.push_back((x << m << " ").Texto());
  }
  if (const int c = p.GetCONDPGTOFIL(); c >= 0) w.push_back(GetWhereCondPgto("lan", c, true));
  return w;
}

std::string TDadosScriptLancamento::CondicaoNatureza() const {
  if (!Trim(FCodNatTroca).empty()) {
    int64_t wNat = 0;
    if (!TryStrToInt64(Trim(FCodNatTroca), wNat))
      throw Exception("Natureza nova do plano de troca não é um número (\"" + FCodNatTroca + "\").");
    TTextoSQL x("itens.bdcodnat = ");
    return (x << wNat).Texto();
  }
  if (GetCFOPFiltro() > 0 || !GetCFOPFiltroF11().empty())
    return GetSQLCFOPFiltroF11(GetCFOPFiltro(), FDAONatOpe, "ITENS", false);
  return {};
}

std::string TDadosScriptLancamento::CondicaoAliquota(const std::string& prTabela, const std::string& prApelido,
                                                     bool prEspaco) const {
  TTextoSQL v;
  if (!FAliqICMSNovaNota.Vazio())
    v = FAliqICMSNovaNota;
  else if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetALIQICMSFIL() > Currency())
    v << FDAOAcoesExistentes->GetALIQICMSFIL();
  // Service items carry no ICMS rate and have no several-rate rows.
  if (v.Vazio() || prTabela.empty()) return {};
  TTextoSQL w(prEspaco ? TTextoSQL(" and ((itens.bdaliqicms = ") : TTextoSQL("and ((itens.bdaliqicms = "));
  w << v << ") or (exists(select bdchave from ";
  w.Identificador(prTabela) << " ";
  w.Identificador(prApelido) << " where itens.bdcodemp = ";
  w.Identificador(prApelido) << ".bdcodemp and itens.bdchave = ";
  w.Identificador(prApelido) << ".bdchave and itens.bdordem = ";
  w.Identificador(prApelido) << ".bdordem and ";
  w.Identificador(prApelido) << ".bdaliqicms = " << v << "))) ";
  return w.Texto();
}

std::vector<std::string> TDadosScriptLancamento::LinhasWhereItens(const TTextoSQL& prWhereAux,
                                                                 const std::string& prTableNameSped) const {
  const TTabelas T = Tabelas();
  std::vector<std::string> w;
  TTextoSQL x("where lan.bdcodemp = ");
  x << Empresa() << " ";
  w.push_back(x.Texto());
  w.push_back(GetWhereChaveBetween("lan", "BDCHAVE"));
  // The header part of the screen's selection; its item part is the selection's own.
  w.push_back(ParteCabecalhoFiltItens(prWhereAux).Texto());
  for (auto& l : LinhasFiltroCabecalho()) w.push_back(l);
  w.push_back("and exists (");
  w.push_back("select first 1 lanfil.* from ");
  w.push_back("(" + GetSQLConsultaFiltrada() + ") lanfil ");
  x = TTextoSQL("left outer join ");
  x.Identificador(T.Itens) << " itens on itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave ";
  w.push_back(x.Texto());
  if (!prTableNameSped.empty()) {
    x = TTextoSQL("left outer join ");
    x.Identificador(prTableNameSped) << " sped on sped.bdcodemp = lanfil.bdcodemp and sped.bdchave = lanfil.bdchave ";
    w.push_back(x.Texto());
  }
  if (const std::string j = GetJoinsParticipante("lanfil"); !j.empty()) w.push_back(j);

  std::vector<std::string> c;
  if (FDAOAcoesExistentes) {
    TOKA_BASE_TPLANOACOESTROCA& p = *FDAOAcoesExistentes;
    const bool wEnt = FTipoLan == tltEntradas || Servicos();
    const int wICMS = wEnt ? p.GetCODCSTICMSENTFIL() : p.GetCODCSTICMSSAIFIL();
    const int wPIS = wEnt ? p.GetCODCSTPISENTFIL() : p.GetCODCSTPISSAIFIL();
    const int wCOF = wEnt ? p.GetCODCSTCOFENTFIL() : p.GetCODCSTCOFSAIFIL();
    if (wICMS > 0) c.push_back((TTextoSQL("itens.bdcodcsticms = ") << wICMS).Texto());
    if (!prTableNameSped.empty() && wPIS > 0) c.push_back((TTextoSQL("sped.bdcodcstpis = ") << wPIS).Texto());
    if (!prTableNameSped.empty() && wCOF > 0) c.push_back((TTextoSQL("sped.bdcodcstcof = ") << wCOF).Texto());
    if (Servicos()) {
      TField& f = p.FieldByName("BDCODATVM");
      int64_t a = 0;
      if (!f.IsNull() && TryStrToInt64(Trim(f.AsString()), a) && a > 0)
        c.push_back((TTextoSQL("itens.BDCODATVM = ") << a).Texto());
    }
  }
  if (const std::string n = CondicaoNatureza(); !n.empty()) c.push_back(n);
  std::string wLinha = " where ";
  for (size_t i = 0; i < c.size(); ++i) wLinha += (i ? " and " : "") + c[i];
  if (!c.empty()) wLinha += " and ";
  w.push_back(wLinha);

  w.push_back("lanfil.bdcodemp = lan.bdcodemp and ");
  w.push_back("lanfil.bdchave  = lan.bdchave ");
  if (const std::string t = GetSQLTERFiltroF11(); !t.empty()) w.push_back(" and " + t);
  if (FDAOAcoesExistentes && UpperCase(Trim(FDAOAcoesExistentes->GetAPLICAACOES())) == "TRUE")
    w.push_back("and (itens.bdvlrpis > 0 or itens.bdvlrcofins > 0) ");
  if (const std::string a = CondicaoAliquota(T.VarAliq, "varaliq", false); !a.empty()) w.push_back(a);
  w.push_back(")");
  return w;
}

std::vector<std::string> TDadosScriptLancamento::LinhasWhereProd(const TTextoSQL& prWhereAux,
                                                                const std::string& prTableName,
                                                                const std::string& prTableProdName) const {
  std::vector<std::string> w;
  TTextoSQL x("where lan.bdcodemp = ");
  x << Empresa() << " ";
  w.push_back(x.Texto());
  w.push_back(GetWhereChaveBetween("lan", "BDCHAVE"));
  x = TTextoSQL(" AND ((SELECT BDVALID FROM SP_FILTRA_PART_TROCA_PLANO(");
  x << (FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCODPLATROCA() : 0) << ", "
    << (FDAOAcoesExistentes ? FDAOAcoesExistentes->GetCHAVE() : 0) << ", LAN.BDCODTER)) = 'TRUE') ";
  w.push_back(x.Texto());
  for (auto& l : LinhasFiltroCabecalho()) w.push_back(l);
  w.push_back("and exists (");
  w.push_back("select first 1 lanfil.* from ");
  w.push_back("(" + GetSQLConsultaFiltrada() + ") lanfil ");
  const std::string wNatureza = CondicaoNatureza();
  const bool wItens = !wNatureza.empty() || UpperCase(prWhereAux.Texto()).find("BDCODNAT") != std::string::npos;
  if (wItens) {
    x = TTextoSQL("join ");
    x.Identificador(prTableName) << " itens on itens.bdcodemp = lanfil.bdcodemp and itens.bdchave = lanfil.bdchave ";
    w.push_back(x.Texto());
  }
  std::string wLinha = prWhereAux.Texto();
  if (!wNatureza.empty()) wLinha += (Trim(wLinha).empty() ? " where " : " and ") + wNatureza;
  wLinha += Trim(wLinha).empty() ? " where " : " and ";
  w.push_back(wLinha);
  w.push_back("lanfil.bdcodemp = lan.bdcodemp and ");
  w.push_back("lanfil.bdchave  = lan.bdchave ");
  if (wItens)
    if (const std::string a = CondicaoAliquota(prTableProdName, "proaliq", true); !a.empty()) w.push_back(a);
  w.push_back(")");
  return w;
}

void TDadosScriptLancamento::GetWhereItensLancamento(const TTextoSQL& prWhereAux, const std::string& prTableNameSped) {
  for (const auto& l : LinhasWhereItens(prWhereAux, prTableNameSped)) FSLSql->Add(l);
}

void TDadosScriptLancamento::GetWhereProdLancamento(const TTextoSQL& prWhereAux, const std::string& prTableName,
                                                    const std::string& prTableProdName) {
  for (const auto& l : LinhasWhereProd(prWhereAux, prTableName, prTableProdName)) FSLSql->Add(l);
}

// ---- installment checks

bool TDadosScriptLancamento::ExistemBaixasPagas(const std::vector<std::string>& prWhere) {
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetMANTERPARCELASACAO()) return false;
  if (Abortada() == trocaNenhum) {
    const std::string T = Tabelas().Cabecalho;
    std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
    q->CommandText(JuntaLinhasCabecalho({"select first 1 lan.* ", "from " + T + " lan ",
                          "join " + T + "PAR par on (par.bdCODEMP = lan.bdCODEMP and par.bdCHAVE = lan.bdCHAVE) ",
                          JuntaLinhasCabecalho(prWhere)}),
                   eaOpen);
    if (!q->IsEmpty()) FShowSegurancaProcesso = Pergunta(cPerguntaParcelas);
  }
  return Abortada() == trocaAbortar;
}

bool TDadosScriptLancamento::ExistemBaixasAgrupadas(const std::vector<std::string>& prWhere) {
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetMANTERPARCELASACAO()) return false;
  const std::string T = Tabelas().Cabecalho;
  // Only the entries the statement reaches: the grouped settlements of other entries of the key
  // range are not at stake.
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(
      JuntaLinhasCabecalho({"select pgto.BDORDEMAGRUP ", "from " + T + " lan ",
             "join " + T + "PAR par on (par.bdCODEMP = lan.bdCODEMP and par.bdCHAVE = lan.bdCHAVE) ",
             "join " + T +
                 "PARPGTO pgto on (par.bdCODEMP = pgto.bdCODEMP and par.bdCHAVE = pgto.bdCHAVE and par.BDORDEMPAR = "
                 "pgto.BDORDEMPAR) ",
             JuntaLinhasCabecalho(prWhere), " and pgto.BDORDEMAGRUP IS NOT NULL AND pgto.BDORDEMAGRUP > 0 ",
             "order by lan.BDCHAVE, par.BDORDEMPAR, pgto.BDCODPGTOPAR"}),
      eaOpen);
  if (q->IsEmpty()) return Abortada() == trocaAbortar;
  const int wGrupo = q->Fields(0).AsInteger();
  if (TOKA_BASE_TPLANOACOESTROCAMGR* p = Plano(); p && p->GetSLMsgBaixaAgrupada()) {
    TStringList& m = *p->GetSLMsgBaixaAgrupada();
    m.Add("Chaves dos pagamentos excluídos: ");
    TTextoSQL s("SELECT BDCHAVELAN, BDTIPOMOV FROM TOL_OKA_EMP_TCONTABAGRUPBAIXAPARC WHERE BDCODEMP = ");
    s << Empresa() << " AND BDORDEMAGRUP = " << wGrupo << " AND BDTOTALIZADOR = 'False' ORDER BY BDCHAVE";
    std::unique_ptr<TSQLMGR> g(TSQLMGR::CreateMgr(nullptr));
    g->CommandText(s.Texto(), eaOpen);
    std::string wNome;
    for (g->First(); !g->Eof(); g->Next()) {
      wNome = NomeMovimento(g->Fields(1).IsNull() ? -1 : g->Fields(1).AsInteger(), wNome);
      m.Add(wNome + " - chave: " + g->Fields(0).AsString());
    }
  }
  const bool wSeguranca = FShowSegurancaProcesso;
  if (Pergunta(cPerguntaBaixasAgrupadas))
    FShowSegurancaProcesso = true;
  else
    FShowSegurancaProcesso = wSeguranca;
  return Abortada() == trocaAbortar;
}

// ---- statements

void TDadosScriptLancamento::MontaUpdate(const std::vector<std::string>& prWhere) {
  if (ExistemBaixasPagas(prWhere)) return;
  if (Abortada() != trocaAbortar && ExistemBaixasAgrupadas(prWhere)) return;
  if (FShowSegurancaProcesso && Abortada() != trocaAbortar)
    if (TOKA_BASE_TPLANOACOESTROCAMGR* p = Plano())
      p->SetTrocaAbortada(TUsuarioMGR::ShowSegurancaProcesso(this) ? trocaNaoAbortar : trocaAbortar);

  FSLSql->Clear();
  // A statement without assignments is no statement.
  if (Trim(FSerie).empty() && FCondPgto < 0 && !FZerarVlrNota) return;
  const TTabelas T = Tabelas();
  TTextoSQL x("update ");
  x.Identificador(FTableName) << " lan ";
  FSLSql->Add(x.Texto());
  FSLSql->Add("set ");
  bool wPrimeira = true;
  auto Separa = [&] {
    if (!wPrimeira) FSLSql->Add(" , ");
    wPrimeira = false;
  };
  if (FCondPgto >= 0) {
    Separa();
    FSLSql->Add(
        "lan.bdCONDPGTO = COALESCE((SELECT c.bdCONDPGTOPARA FROM TMP_OKA_EMP_TMOVTROCA_CONDPGTO c WHERE c.bdCODEMP = "
        "lan.bdCODEMP AND c.bdCHAVE = lan.bdCHAVE AND c.bdCONDPGTODE <> c.bdCONDPGTOPARA),lan.bdCONDPGTO) ");
  }
  if (!Trim(FSerie).empty()) {
    Separa();
    x = TTextoSQL("lan.bdserie = ");
    FSLSql->Add((x.Literal(FSerie) << " ").Texto());
  }
  if (FZerarVlrNota) {
    Separa();
    x = TTextoSQL("lan.bdvalornota = (select sum(it.bdvlrcontab) from ");
    x.Identificador(T.Itens) << " it where it.bdcodemp = lan.bdcodemp and it.bdchave = lan.bdchave), ";
    FSLSql->Add(x.Texto());
    FSLSql->Add("lan.bddescontonota = 0 ");
  }
  for (const auto& l : prWhere) FSLSql->Add(l);
  FListaSqlTroca->Add(FSLSql->GetSQL());
  FAplicouChave = true;
}

void TDadosScriptLancamento::SetUpdateLancamento(const std::string& prTableNameSped, int /*prModelo*/) {
  FShowSegurancaProcesso = false;
  const TTextoSQL W = WhereSobreLan(FWhereSql);
  MontaUpdate(LinhasWhereItens(W, prTableNameSped));
}

void TDadosScriptLancamento::SetScriptLancamentoAcaoItemLanc() {
  FAplicouChave = false;
  const TTabelas T = Tabelas();
  FTableName = T.Cabecalho;
  if (Trim(FSerie).empty() && FCondPgto < 0 && !FZerarVlrNota) return;
  int wPIS = 0, wCOF = 0, wModelo = 0;
  if (FDAOAcoesExistentes) {
    TOKA_BASE_TPLANOACOESTROCA& p = *FDAOAcoesExistentes;
    const bool wEnt = FTipoLan == tltEntradas;
    wPIS = wEnt ? p.GetCODCSTPISENTFIL() : p.GetCODCSTPISSAIFIL();
    wCOF = wEnt ? p.GetCODCSTCOFENTFIL() : p.GetCODCSTCOFSAIFIL();
    wModelo = p.GetMODELO();
  }
  // Service entries keep no C500, D100 or D500 rows: their statement goes over headers and items.
  if (!Servicos() && FCodConfICMSSped != 0 && (FCodConfICMSSped < 0 || wPIS != 0 || wCOF != 0)) {
    for (const std::string& s : TabelasSpedDoModelo(wModelo, T.Sufixo)) {
      SetUpdateLancamento(s, wModelo);
      // A refusal stops the row: its later statements would not run anyway.
      if (Abortada() == trocaAbortar) break;
    }
  } else {
    SetUpdateLancamentoSemCSTPISCOF();
  }
}

void TDadosScriptLancamento::SetScriptLancamentoAcaoMovProd() {
  FShowSegurancaProcesso = false;
  FAplicouChave = false;
  const TTabelas T = Tabelas();
  FTableName = T.Cabecalho;
  FSLSql->Clear();
  if (Trim(FSerie).empty() && FCondPgto < 0 && !FZerarVlrNota) return;
  const TTextoSQL W = TrocaForaDeLiterais(FWhereSql, "lanfil.", "lan.");
  MontaUpdate(LinhasWhereProd(W, T.Itens, T.Produtos));
}

void TDadosScriptLancamento::ExcluirLancamentosM220() {
  if (FTipoLan != tltEntradas) return;
  FSLSql->Clear();
  TTextoSQL x("WHERE m220.bdcodemp = ");
  x << Empresa() << " ";
  FSLSql->Add("DELETE FROM TOL_OKA_EMP_TAJUENTAPUPCM220620 m220 ");
  FSLSql->Add(x.Texto());
  FSLSql->Add(GetWhereChaveBetween("m220", "BDCHAVE"));
  FSLSql->Add(" AND EXISTS( SELECT * FROM OKA_EMP_TMOVENT lan ");
  FSLSql->Add("             JOIN (SELECT p.bdCODEMP, p.bdCHAVE, SUM(COALESCE(p.bdVLRPIS,0)) bdVLRPIS, "
              "SUM(COALESCE(p.bdVLRCOFINS,0)) bdVLRCOFINS FROM OKA_EMP_TMOVPROENT p ");
  x = TTextoSQL("             WHERE p.bdCODEMP = ");
  x << Empresa() << " ";
  FSLSql->Add(x.Texto());
  FSLSql->Add(GetWhereChaveBetween("p", "BDCHAVE"));
  FSLSql->Add("             GROUP BY p.bdCODEMP, p.bdCHAVE) prod ON (prod.bdCODEMP = lan.bdCODEMP AND prod.bdCHAVE = "
              "lan.bdCHAVE) ");
  const TTextoSQL W = TrocaForaDeLiterais(FWhereSql, "lanfil.", "lan.");
  for (const auto& l : LinhasWhereProd(W, "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVPROENT")) FSLSql->Add(l);
  FSLSql->Add(" AND lan.bdCODEMP = m220.bdcodemp ");
  FSLSql->Add(" AND lan.bdCHAVE = m220.bdCHAVE ");
  FSLSql->Add(" AND (prod.bdVLRPIS = 0 and prod.bdVLRCOFINS = 0) ");
  FSLSql->Add("            ); ");
  FListaSqlTroca->Add(FSLSql->GetSQL());
}

}  // namespace escrita
