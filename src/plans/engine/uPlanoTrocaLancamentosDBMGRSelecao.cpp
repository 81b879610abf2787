// The selection of a period run: the one statement whose rows the run examines (the host's
// consultation joined to item lines, product lines and SPED records), the filter text that goes
// with every row, and the run's work tables (participants, documents, entries, NCM products).

#include <cctype>
#include <memory>

#include "plans/engine/uPlanoTrocaLancamentosDBMGR.h"
#include "plans/scripts/ReescritaFiltro.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uPlanoTrocaLancamentosSelecao_ {

std::string Minusculas(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole number typed on the screen (a document number, a SAT code, a nature): anything else
// stops the run before it writes.
int64_t NumeroInteiro(const std::string& prTexto, const char* prCampo) {
  int64_t w = 0;
  if (!TryStrToInt64(Trim(prTexto), w))
    throw Exception(std::string(prCampo) + " inválido: \"" + Trim(prTexto) + "\" não é um número inteiro.");
  return w;
}

// A column of a program alias ("lanfil", "entitens" ...): alias.coluna.
TTextoSQL ColunaApelido(const std::string& prAlias, TTextoSQL::TTrecho prColuna) {
  TTextoSQL w;
  w.Identificador(prAlias) << prColuna;
  return w;
}

}  // namespace uPlanoTrocaLancamentosSelecao_

using namespace uPlanoTrocaLancamentosSelecao_;

std::string TPlanoTrocaLancamentosMGR::EditaConsulta(const std::string& prSQL, bool prSaida) {
  static constexpr std::string_view cMarcador = "/*marcador_troca*/";
  std::string S = prSQL;
  const size_t wPosMarcador = S.find(cMarcador);
  const std::string wAntes = wPosMarcador == std::string::npos ? std::string() : S.substr(0, wPosMarcador);
  // The token is sought after the marker: one before it would repeat the joins in between.
  const size_t wToken = Minusculas(S).find(prSaida ? ") sai" : ") ent",
                                           wPosMarcador == std::string::npos ? 0 : wPosMarcador);
  if (wToken != std::string::npos && wPosMarcador != std::string::npos)
    S = wAntes + S.substr(wToken);
  else if (Minusculas(S).find("select * from") == std::string::npos)
    S = wAntes;
  else if (wPosMarcador != std::string::npos)
    S.erase(wPosMarcador, cMarcador.size());
  const std::string wMin = Minusculas(S);
  size_t wOrder = wMin.find("order by bdcodemp ,");
  if (wOrder == std::string::npos) wOrder = wMin.find("order by bdcodemp desc,");
  if (wOrder != std::string::npos) S.erase(wOrder);
  // Cancelled documents stay out.
  const std::string wMov = "/*where_mov*/";
  const std::string wCom = " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("") + wMov;
  for (size_t p = S.find(wMov); p != std::string::npos; p = S.find(wMov, p + wCom.size())) S.replace(p, wMov.size(), wCom);
  return S;
}

void TPlanoTrocaLancamentosMGR::SetParticipantes() {
  FFiltraTerTelaFiltro = false;
  std::vector<std::string> w{"DELETE FROM TMP_TPLANO_TROCA_TER"};
  std::vector<int> wCodigos;
  if (edCodTer) {
    if (edCodTer->GetCodigo() < 1)
      wCodigos = edCodTer->GetListaSelecionados();
    else
      wCodigos.push_back(edCodTer->GetCodigo());
  }
  for (int c : wCodigos) {
    TTextoSQL s("INSERT INTO TMP_TPLANO_TROCA_TER(BDCODTER) VALUES(");
    s << c << ")";
    w.push_back(s.Texto());
  }
  const std::string wErro = FDAOSqlLancamentos->Executa_Script(w);
  if (!wErro.empty()) throw Exception(wErro);
  FFiltraTerTelaFiltro = !wCodigos.empty();
}

bool TPlanoTrocaLancamentosMGR::PossuiFiltroPart(int prPlano, int prChave) {
  TSQLMGR* m = getSQLMgr_do_Pool();
  struct TDevolve {
    TSQLMGR*& M;
    ~TDevolve() { devolveSQLMgr_Pool(M); }
  } wDevolve{m};
  TTextoSQL s("SELECT FIRST 1 BDCODTER FROM OKA_BASE_TPLANOACOESTROCA_TER WHERE BDCODPLATROCA = ");
  s << prPlano << " AND BDCHAVE = " << prChave;
  m->CommandText(s.Texto(), eaOpen);
  return !m->IsEmpty();
}

void TPlanoTrocaLancamentosMGR::SetSqlFiltrosNovos(const std::string& prTabela, const std::string& prTabItem) {
  // Every condition is typed: aliases are the program's, values numbers written by TTextoSQL.
  const std::string& T = prTabela;
  const std::string& I = prTabItem;
  const bool wRedZ = TipoTrocaLancTroca == tltRedZ;
  auto wCodigo = [](TEdit* e) { return e ? StrToIntDef(Trim(e->Text()), 0) : 0; };
  auto wEntre = [](const TTextoSQL& prCampo, TTextoSQL::TTrecho prOperador, const TTextoSQL& prValor) {
    TTextoSQL w(" (");
    w << prCampo << prOperador << prValor << ") ";
    return w;
  };
  auto wNumero = [](int64_t prValor) {
    TTextoSQL w;
    w << prValor;
    return w;
  };
  if (const int c = wCodigo(edChaveInicial); c > 0)
    FWhereSql.Condicao(wEntre(ColunaApelido(T, ".BDCHAVE"), " >= ", wNumero(c)));
  if (const int c = wCodigo(edChaveFinal); c > 0)
    FWhereSql.Condicao(wEntre(ColunaApelido(T, ".BDCHAVE"), " <= ", wNumero(c)));
  const TTextoSQL wDocIni = ColunaApelido(T, wRedZ ? TTextoSQL::TTrecho(".BDNUMCUPINI") : TTextoSQL::TTrecho(".BDNUMDOCINI"));
  if (ListaDocumentos && ListaDocumentos->Count() > 0) {
    TTextoSQL w("(");
    w << wDocIni << " in (SELECT BDNUMDOCINI FROM TMP_TPLANO_TROCA_DOC))";
    FWhereSql.Condicao(w);
  } else if (edNumDocIni && !Trim(edNumDocIni->Text()).empty()) {
    TTextoSQL w("(cast(");
    w << wDocIni << " as numeric(15,0)) >= " << NumeroInteiro(edNumDocIni->Text(), "Número inicial do documento")
      << ")";
    FWhereSql.Condicao(w);
  }
  if (edNumDocFim && !Trim(edNumDocFim->Text()).empty()) {
    TTextoSQL w("(cast(");
    w << ColunaApelido(T, wRedZ ? TTextoSQL::TTrecho(".BDNUMCUPFIN") : TTextoSQL::TTrecho(".BDNUMDOCFIM"))
      << " as numeric(15,0)) <= " << NumeroInteiro(edNumDocFim->Text(), "Número final do documento") << ")";
    FWhereSql.Condicao(w);
  }
  const std::string wNat = edCodNat ? edCodNat->GetTextSemMask() : std::string();
  if (!Trim(wNat).empty()) {
    const int64_t wCodNat = NumeroInteiro(wNat, "Natureza de operação");
    // The item alias is only read when a condition is written (the readings by item total have none).
    auto wCond = [&] { return wEntre(ColunaApelido(I, ".BDCODNAT"), " = ", wNumero(wCodNat)); };
    if (!wRedZ) {
      if (FWhereSql.Vazio())
        FWhereSql << " /*FiltItens*/ where ";
      else
        FWhereSql << " /*FiltItens*/ and ";
      FWhereSql << wCond();
    } else if (!TemConfICMSSped() || (PerfilSped() != tpPB && PerfilSped() != tpPC)) {
      FWhereSql.Condicao(wCond());
    }
    FWhereSql << "/*FiltItens*/ ";
  }
  if ((!wRedZ || !TemConfICMSSped()) && !(wRedZ && I.empty())) {
    if (cbPagamento && cbPagamento->ItemIndex() >= 0)
      FWhereSql.Condicao(wEntre(ColunaApelido(wRedZ ? I : T, ".BDCONDPGTO"), " = ", wNumero(cbPagamento->ItemIndex())));
    const TTextoSQL wCampo = wRedZ ? ColunaApelido(I, ".BDVLRCONTAB") : ColunaApelido(T, ".BDVALORNOTA");
    struct TValorTela {
      TEdit_Numerico_Padrao_KVT* Edit;
      TTextoSQL::TTrecho Operador;
    };
    const TValorTela cValores[] = {{edVlrIgualA, " = "}, {edVlrMenorQue, " < "}, {edVlrMaiorQue, " > "}};
    for (const auto& [e, op] : cValores) {
      if (!e || e->GetValorCurr() <= Currency()) continue;
      TTextoSQL v;
      v << e->GetValorCurr();
      FWhereSql.Condicao(wEntre(wCampo, op, v));
    }
  }
  if (EditEquipamentoSAT && !Trim(EditEquipamentoSAT->Text()).empty()) {
    TTextoSQL w("(");
    w << ColunaApelido(T, ".BDCODEQUIPSAT") << " = " << NumeroInteiro(EditEquipamentoSAT->Text(), "Equipamento SAT") << ")";
    FWhereSql.Condicao(w);
  }
}

namespace uPlanoTrocaLancamentosSelecao_ {

// The columns of an entry's or exit's lines, its SPED records and its several-rate line.
std::string ColunasEntSai(bool prSaida) {
  const std::string a = prSaida ? "sai" : "ent";
  std::string c = "select lanfil.*, " + a + "itens.bdordem, " + a + "itens.bdcodnat";
  for (const char* f : {"bdcodcsticms", "bdaliqicms", "bdaliqst", "bdvlrcontab", "bdvlricms", "bdvlripi", "bdvlrst",
                        "bdvlrcofins", "bdredbcicms", "bdbaseicms", "bdbasest", "bdbaseipi"})
    c += std::string(", ") + a + "itens." + f + " as " + f + "_itens";
  c += ", pro" + a + ".bdordempro, pro" + a + ".bdcodprod";
  for (const char* f : {"bdcodcstcof", "bdcodcsticms", "bdcodcstpis", "bdcodcstipi", "bdaliqicms", "bdaliqst",
                        "bdaliqipi", "bdaliqpis", "bdaliqcofins", "bdvlritem", "bdvlrdespacessoria", "bdvlrpis",
                        "bdvlripi", "bdvlrst", "bdvlrcofins", "bdredbcicms", "bdvlrdesc", "bdbcicms", "bdbcst", "bdbcIPI",
                        "bdbccofins"})
    c += ", pro" + a + "." + f + " as " + f + "_pro";
  c += ", nat.bdclassificacao as bdclass_nat, prod.bdcodcest, prod.bdncmprod, ncm.bdclassificacao as bdclass_ncm";
  const auto wSufixo = [&](const std::string& prAlias, const std::vector<const char*>& prCampos, const char* prSuf) {
    for (const char* f : prCampos) c += ", " + prAlias + "." + f + " as " + f + prSuf;
  };
  c += ", " + a + "D100.BDCODCTA as BDCODCTA_D100, " + a + "D100.BDORDEMINFCOM as BDORDEMINFCOM_D100";
  wSufixo(a + "D100", {"BDCHAVECTE", "BDTIPOCTE", "BDCHAVECTEREF"}, "_D100");
  c += ", coalesce(" + a + "D100.BDINDFRETE, 0) as BDINDFRETE_D100";
  wSufixo(a + "D100",
          {"BDVLRPIS", "BDVLRCOFINS", "BDCODCSTPIS", "BDVL_BC_PIS", "BDALIQ_PIS", "BDCODCSTCOF", "BDVL_BC_COF",
           "BDALIQ_COF"},
          "_D100");
  if (prSaida)
    wSufixo(a + "D100", {"BDCODNATREC"}, "_D100");
  else
    wSufixo(a + "D100", {"BDCODNATBC", "BDCODNATF"}, "_D100");
  wSufixo(a + "D500",
          {"BDORDEMINFCOM", "BDCODCTA", "BDTIPOASSINANTE", "BDVLRSER", "BDVLRSERNTRIB", "BDVLRCOBTERC", "BDVLROUTDESP",
           "BDVLRPIS", "BDVLRCOFINS", "BDCODCSTPIS", "BDVL_BC_PIS", "BDALIQ_PIS", "BDVL_PIS", "BDCODCSTCOF",
           "BDVL_BC_COF", "BDALIQ_COF", "BDVL_COF"},
          "_D500");
  if (prSaida)
    wSufixo(a + "D500", {"BDCODNATREC", "BDCODTPREC", "BDCODCLAENETEL"}, "_D500");
  else
    wSufixo(a + "D500", {"BDCODNATBC"}, "_D500");
  wSufixo(a + "C500",
          {"BDCODTENSAO", "BDORDEMINFCOM", "BDORDEMCONS", "BDVLRCONSFOR", "BDVLRCOBTER", "BDVLRDESPACE", "BDVLRPIS",
           "BDVLRCOFINS", "BDTIPOLIGACAO", "BDCODCSTPIS", "BDVL_BC_PIS", "BDALIQ_PIS", "BDVL_PIS", "BDCODCSTCOF",
           "BDVL_BC_COF", "BDALIQ_COF", "BDVL_COF"},
          "_C500");
  wSufixo(a + "C500", {prSaida ? "BDCODNATREC" : "BDCODNATBC"}, "_C500");
  c += ", coalesce(" + a + "C100.BDINDFRETE, 0) as BDINDFRETE_C100";
  wSufixo(a + "C100",
          {"BDVLRFRETE", "BDVLRSEGURO", "BDVLROUTDESP", "BDVLRTOTPIS", "BDVLRTOTCOFINS", "BDVLRTOTPISST",
           "BDVLRTOTCOFINSST"},
          "_C100");
  c += ", prod.BDCODTIPI as BDCODTIPI";
  if (prSaida) {
    c += ", SAID400.BDVL_PIS as BDVLRPIS_D400, SAID400.BDVL_COF as BDVLRCOFINS_D400";
    wSufixo("SAID400",
            {"BDCODCSTPIS", "BDVL_BC_PIS", "BDALIQ_PIS", "BDCODCSTCOF", "BDVL_BC_COF", "BDALIQ_COF", "BDCODNATREC",
             "BDVLR_SERV", "BDVLR_SEGURO", "BDVLR_OUT_DESP"},
            "_D400");
  } else {
    c += ", null as BDVLRPIS_D400, null as BDVLRCOFINS_D400";
    for (const char* f : {"BDCODCSTPIS", "BDVL_BC_PIS", "BDALIQ_PIS", "BDCODCSTCOF", "BDVL_BC_COF", "BDALIQ_COF",
                          "BDCODNATREC", "BDVLR_SERV", "BDVLR_SEGURO", "BDVLR_OUT_DESP"})
      c += std::string(", null as ") + f + "_D400";
  }
  c += ", VARALIQ.BDALIQICMS as BDALIQICMS_VARALIQ";
  return c;
}

std::string JuncoesEntSai(bool prSaida) {
  const std::string a = prSaida ? "sai" : "ent";
  const std::string k = prSaida ? "sai" : "ent";
  auto wChave = [](const std::string& prAlias) {
    return " on (" + prAlias + ".bdcodemp = lanfil.bdcodemp and " + prAlias + ".bdchave = lanfil.bdchave) ";
  };
  std::string j;
  j += "left outer join oka_emp_td100" + k + " " + a + "D100" + wChave(a + "D100");
  j += "left outer join oka_emp_td500" + k + " " + a + "D500" + wChave(a + "D500");
  j += "left outer join oka_emp_tc500" + k + " " + a + "C500" + wChave(a + "C500");
  j += "left outer join oka_emp_tc100" + k + " " + a + "C100" + wChave(a + "C100");
  if (prSaida) j += "left outer join OKA_EMP_TD400SAI SAID400" + wChave("SAID400");
  j += "left outer join oka_emp_tmov" + k + "itens " + a + "itens" + wChave(a + "itens");
  j += "left outer join oka_base_tnatop nat on (nat.bdcodnat = " + a + "itens.bdcodnat) ";
  j += "left outer join oka_emp_tmovpro" + k + " pro" + a + " on (pro" + a + ".bdcodemp = lanfil.bdcodemp and pro" + a +
       ".bdchave = lanfil.bdchave and pro" + a + ".bdordem = " + a + "itens.bdordem) ";
  j += "left outer join tcadpro_vinc prod on (prod.bdcodemp = lanfil.bdcodemp and prod.bdcodprod = pro" + a +
       ".bdcodprod) ";
  j += "left outer join tncm ncm on (ncm.bdncmprod = prod.bdncmprod) ";
  j += std::string("left outer join ") + (prSaida ? "OKA_EMP_TMOVSAIVARALIQ" : "OKA_EMP_TMOVENTVARALIQ") +
       " VARALIQ on (VARALIQ.bdcodemp = lanfil.bdcodemp and VARALIQ.bdchave = lanfil.bdchave and VARALIQ.bdordem = " +
       a + "itens.bdordem) ";
  return j;
}

}  // namespace uPlanoTrocaLancamentosSelecao_

void TPlanoTrocaLancamentosMGR::SetSqlLancamentoEntrada() { SelecaoEntSai(false); }

void TPlanoTrocaLancamentosMGR::SetSqlLancamentoSaida() { SelecaoEntSai(true); }

// An entry (exit) yields one row per item line, per product line of that item and per several-rate
// line of that item; an entry without items one row with empty item columns.
void TPlanoTrocaLancamentosMGR::SelecaoEntSai(bool prSaida) {
  FListaSql.Clear();
  FListaSql.Add(ColunasEntSai(prSaida));
  FListaSql.Add(" from (");
  FListaSql.Add(EditaConsulta(FSqlConsulta, prSaida));
  FListaSql.Add(") lanfil ");
  FListaSql.Add(JuncoesEntSai(prSaida));
  if (FFiltraTerTelaFiltro)
    FListaSql.Add("JOIN (SELECT BDCODTER FROM TMP_TPLANO_TROCA_TER) tmpTer ON(tmpTer.bdCODTER = lanfil.bdCODTER) ");
  LimitesDeData(prSaida ? TTextoSQL("lanfil.BDDATAEMISSAO") : TTextoSQL("lanfil.BDDATAENTRADAENT"));
  SetSqlFiltrosNovos("lanfil", prSaida ? "saiitens" : "entitens");
  FListaSql.Add(FWhereSql.Texto());
}

void TPlanoTrocaLancamentosMGR::LimitesDeData(const TTextoSQL& prCampo) {
  FWhereSql = TTextoSQL();
  if (EditDataInicial && EditDataInicial->GetDataTexto().Value > 0) {
    FWhereSql << "where " << prCampo << " >= ";
    FWhereSql.Data(EditDataInicial->GetDataTexto()) << " ";
  }
  if (EditDataFinal && EditDataFinal->GetDataTexto().Value > 0) {
    if (FWhereSql.Vazio())
      FWhereSql << "where ";
    else
      FWhereSql << " and ";
    FWhereSql << prCampo << " <= ";
    FWhereSql.Data(EditDataFinal->GetDataTexto());
  }
}

TTextoSQL TPlanoTrocaLancamentosMGR::CampoDataServicoSelecao() {
  // TVerificaoDataServico::GetSQLCampoDataServico("lanfil"), as program text.
  return TTextoSQL(
      "IIF(lanfil.BDTIPLAN = 1 AND (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG) IS NOT NULL AND "
      "(lanfil.BDDATAEMISSAO IS NULL OR lanfil.BDDATAEMISSAO >= (SELECT FIRST 1 PG.BDDATASERRECEXEC FROM TPARGER PG)), "
      "lanfil.BDDT_EXE_SERV, lanfil.BDDATAEMISSAO)");
}

void TPlanoTrocaLancamentosMGR::SetSqlLancamentoServico() {
  std::string c =
      "select lanfil.*, seritens.bdordem, seritens.bdcodnat, seritens.BDCODATVM, seritens.bdvlrcontab as "
      "bdvlrcontab_itens, seritens.bdbcissser as bdbcissser_itens, seritens.bdaliqredbcissser as "
      "bdaliqredbcissser_itens, seritens.bdvlrissser as bdvlrissser_itens, proser.bdnum_item, proser.bdcodprod, "
      "proser.bdvl_item as bdvlritem_pro, proser.bdcodcstcof as bdcodcstcof_pro, proser.bdcodcstpis as "
      "bdcodcstpis_pro, proser.bdaliq_pis as bdaliqpis_pro, proser.bdvl_bc_pis as bdbcpis_pro, proser.bdvl_pis as "
      "bdvlrpis_pro, proser.bdaliq_cofins as bdaliqcofins_pro, proser.bdvl_bc_cofins as bdbccofins_pro, "
      "proser.bdvl_cofins as bdvlrcofins_pro, proser.bdvl_desc as bdvlrdesc_pro, proser.bdnat_bc_cred as "
      "bdnat_bc_cred_pro, proser.bdcodnatrec as bdcodnatrec_pro, EMP.BDCODCID as BDCODCIDEMPRESA, "
      "nat.bdclassificacao as bdclass_nat, prod.bdcodcest, prod.bdncmprod, ncm.bdclassificacao as bdclass_ncm, "
      "a120.bdvl_pis_imp as BDVLRPIS_A120, a120.bdvl_cofins_imp as BDVLRCOFINS_A120";
  FListaSql.Clear();
  FListaSql.Add(c);
  FListaSql.Add(" from (");
  // The services' consultation keeps what follows its token; the marker ends it.
  std::string S = FSqlConsulta;
  const size_t wMarcador = S.find("/*marcador_troca*/");
  const std::string wAntes = wMarcador == std::string::npos ? S : S.substr(0, wMarcador);
  const size_t wToken = wMarcador == std::string::npos ? std::string::npos : Minusculas(S).find(") ser", wMarcador);
  S = wToken != std::string::npos ? wAntes + S.substr(wToken) : wAntes;
  if (const size_t o = Minusculas(S).find("order by bdcodemp ,"); o != std::string::npos) S.erase(o);
  const std::string wMov = "/*where_mov*/";
  const std::string wCom = " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("") + wMov;
  for (size_t p = S.find(wMov); p != std::string::npos; p = S.find(wMov, p + wCom.size())) S.replace(p, wMov.size(), wCom);
  FListaSql.Add(S);
  FListaSql.Add(") lanfil ");
  FListaSql.Add(
      "left outer join oka_emp_tmovseritens seritens on (seritens.bdcodemp = lanfil.bdcodemp and seritens.bdchave = "
      "lanfil.bdchave) "
      "left outer join oka_base_tnatop nat on (nat.bdcodnat = seritens.bdcodnat) "
      "left outer join oka_emp_ta170 proser on (proser.bdcodemp = lanfil.bdcodemp and proser.bdchave = lanfil.bdchave "
      "and proser.bdordem = seritens.bdordem) "
      "left outer join oka_emp_ta120 a120 on (a120.bdcodemp = lanfil.bdcodemp and a120.bdchave = lanfil.bdchave and "
      "a120.bdordem = seritens.bdordem) "
      "left outer join tcadpro_vinc prod on (prod.bdcodemp = lanfil.bdcodemp and prod.bdcodprod = proser.bdcodprod) "
      "left outer join tncm ncm on (ncm.bdncmprod = prod.bdncmprod) "
      "LEFT OUTER JOIN SP_CONSULTA_EMPRESA_REF(LANFIL.BDCODEMP, BDREFLAN) EMP ON EMP.BDCODEMP = LANFIL.BDCODEMP ");
  if (FFiltraTerTelaFiltro)
    FListaSql.Add("JOIN (SELECT BDCODTER FROM TMP_TPLANO_TROCA_TER) tmpTer ON(tmpTer.bdCODTER = lanfil.bdCODTER) ");
  LimitesDeData(CampoDataServicoSelecao());
  SetSqlFiltrosNovos("lanfil", "seritens");
  FListaSql.Add(FWhereSql.Texto());
}

void TPlanoTrocaLancamentosMGR::SetSqlReducaoZVarCFOP() {
  FListaSql.Clear();
  FListaSql.Add(
      "select redz.* , varcfop.BDVLRCONTAB, varcfop.BDORDEMVARCFOP, varcfop.BDCODNAT, varcfop.BDCONDPGTO, "
      "varcfop.BDREDBCICMS, varcfop.BDBASEICMS, varcfop.BDALIQICMS, varcfop.BDVLRICMS, varcfop.BDOUTRASICMS, "
      "varcfop.BDBASEST, nat.bdclassificacao as bdnatclass, 'null' as bdf500");
  FListaSql.Add(" from (");
  FListaSql.Add(FSqlConsulta);
  FListaSql.Add(") redz ");
  FListaSql.Add(
      "join oka_emp_tredzvarcfop varcfop on (varcfop.bdcodemp = redz.bdcodemp and varcfop.bdchave = redz.bdchave) "
      "left outer join oka_base_tnatop nat on (nat.bdcodnat = varcfop.bdcodnat) ");
  if (FFiltraTerTelaFiltro)
    FListaSql.Add("JOIN (SELECT BDCODTER FROM TMP_TPLANO_TROCA_TER) tmpTer ON(tmpTer.bdCODTER = varcfop.bdCODTER) ");
  LimitesDeData(TTextoSQL("redz.bddataredz"));
  SetSqlFiltrosNovos("redz", "varcfop");
  FListaSql.Add(FWhereSql.Texto());
}

namespace uPlanoTrocaLancamentosSelecao_ {

// The filter text without its leading "where" (empty when it holds no condition), to be joined
// with " and " to another statement's conditions.
std::string SemWhere(const std::string& prWhere) {
  std::string w = Trim(prWhere);
  if (Minusculas(w).rfind("where", 0) == 0) w = Trim(w.substr(5));
  return w;
}

}  // namespace uPlanoTrocaLancamentosSelecao_

bool TPlanoTrocaLancamentosMGR::GeraC490() const {
  return FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty() &&
         FDAOEmpresaSQL->FindField("BDGERAC490") &&
         UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDGERAC490"))) == "TRUE";
}

// The detail rows of the readings of a company with a SPED profile B or C: its product totals
// (plain, by ICMS rate and subject to ISS), its C490 rows and, for the readings without product
// totals, one row that takes the F500 route. The three selects have the same columns in the same
// order. The readings carry no participant: with a participant filter none of their rows is taken.
void TPlanoTrocaLancamentosMGR::SetSqlReducaoZC425() {
  LimitesDeData(TTextoSQL("redz.bddataredz"));
  SetSqlFiltrosNovos("redz", "");
  FListaSql.Clear();
  const bool wC490 = GeraC490();
  TTextoSQL e;
  e << CodEmp();
  const std::string wEmp = e.Texto();
  // The conditions of the screen (the nature filter's marker comment alone is no condition).
  std::string wFiltro = SemWhere(FWhereSql.Texto());
  if (wFiltro.rfind("/*", 0) == 0) wFiltro.clear();
  const auto wOnde = [&](const std::string& prCondicao) {
    std::vector<std::string> c;
    if (!prCondicao.empty()) c.push_back(prCondicao);
    if (!wFiltro.empty()) c.push_back(wFiltro);
    if (FFiltraTerTelaFiltro) c.push_back("(1 = 0)");
    std::string w;
    for (const auto& i : c) w += (w.empty() ? "where " : " and ") + i;
    return w + " ";
  };
  const std::string wColunasC425 =
      "bdcodemp, bdchave, bdordemc425, bdcodcstcof, bdcodcstpis, bdcodnatrec, bdvlrpis, bdvl_bc_pis, bdaliq_pis, "
      "bdvl_bc_cofins, bdaliq_cofins, bdvlrcofins, bdcodprod, bdvlracu, bdaliqtot, ";
  const std::string wNatureza = wC490 ? "bdcodnat" : "cast(null as integer)";
  // 1. Product totals.
  FListaSql.Add(
      "select redz.bdcodemp, redz.bdchave, redz.bdespecie, redz.bdserie, c425.bdcodcstcof, c425.bdcodcstpis, "
      "c425.bdcodnatrec, c425.bdvlrpis, c425.bdvl_bc_pis, c425.bdaliq_pis, c425.bdvl_bc_cofins, c425.bdaliq_cofins, "
      "c425.bdvlrcofins, c425.bdcodprod, c425.bdtipoc425, c425.bdvlracu, c425.BDALIQTOT, c425.BDCODNAT, "
      "c425.BDCODCSTICMS, PROD.BDNCMPROD, NCM.BDCLASSIFICACAO as BDNCMCLASS, nat.bdclassificacao as BDNATCLASS, "
      "'null' as bdf500, REDZ.bddataredz, prod.BDCODTIPI, RedZ.BDNUMCUPINI, C425.BDORDEMC425, PROD.BDCODCEST, cast(null as integer) as BDORDEMVARCFOP");
  FListaSql.Add(" from (");
  FListaSql.Add(FSqlConsulta);
  FListaSql.Add(") redz ");
  FListaSql.Add("join (select " + wColunasC425 + "cast('1' as char(1)) as bdtipoc425, " + wNatureza +
                " as bdcodnat, bdcodcsticms from OKA_EMP_TREDZC425 where bdcodemp = " + wEmp +
                " union all select " + wColunasC425 + "cast('2' as char(1)), " + wNatureza +
                ", bdcodcsticms from OKA_EMP_TREDZC425ALIQ where bdcodemp = " + wEmp +
                " union all select " + wColunasC425 + "cast('2' as char(1)), " + wNatureza +
                ", coalesce((select first 1 c490.bdcodcsticms from OKA_EMP_TREDZC490 c490 where c490.bdcodemp = "
                "iss.bdcodemp and c490.bdchave = iss.bdchave and c490.bdcodnat = 5933000 order by c490.bdordemtot), 0) "
                "from OKA_EMP_TREDZC425ALIQISS iss where bdcodemp = " + wEmp +
                ") c425 on (c425.bdcodemp = redz.bdcodemp and c425.bdchave = redz.bdchave) ");
  FListaSql.Add(
      "left outer join TCADPRO_VINC PROD on (PROD.BDCODEMP = c425.bdcodemp and PROD.BDCODPROD = cast(c425.bdcodprod as varchar(60))) "
      "left outer join TNCM NCM on (NCM.BDNCMPROD = PROD.BDNCMPROD) "
      "left outer join OKA_BASE_TNATOP NAT on (NAT.BDCODNAT = c425.bdcodnat) ");
  FListaSql.Add(wOnde(""));
  // 2. C490 rows.
  FListaSql.Add(
      " union all select redz.bdcodemp, redz.bdchave, redz.bdespecie, redz.bdserie, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
      "cast('0' as char(1)), 0, c490.bdaliqtot, " +
      std::string(wC490 ? "c490.bdcodnat" : "cast(null as integer)") +
      ", c490.bdcodcsticms, cast(null as varchar(10)), cast(null as varchar(20)), " +
      (wC490 ? "nat.bdclassificacao" : "cast(null as varchar(20))") +
      ", 'null', REDZ.BDDATAREDZ, cast(null as integer), RedZ.BDNUMCUPINI, 0, cast(null as integer), "
      "cast(null as integer)");
  FListaSql.Add(" from (");
  FListaSql.Add(FSqlConsulta);
  FListaSql.Add(") redz ");
  FListaSql.Add(
      "join OKA_EMP_TREDZC490 c490 on (c490.bdcodemp = redz.bdcodemp and c490.bdchave = redz.bdchave) "
      "left outer join OKA_BASE_TNATOP NAT on (NAT.BDCODNAT = c490.bdcodnat) ");
  FListaSql.Add(wOnde(""));
  // 3. Readings without product totals: the F500 route.
  FListaSql.Add(
      " union all select redz.bdcodemp, redz.bdchave, redz.bdespecie, redz.bdserie, cast(null as integer), "
      "cast(null as integer), cast(null as integer), cast(null as double precision), cast(null as double precision), "
      "cast(null as double precision), cast(null as double precision), cast(null as double precision), "
      "cast(null as double precision), cast(null as integer), cast(null as char(1)), cast(null as double precision), "
      "0, 0, 0, cast(null as varchar(10)), cast(null as varchar(20)), cast(null as varchar(20)), 'TRUE', "
      "REDZ.BDDATAREDZ, cast(null as integer), RedZ.BDNUMCUPINI, 0, cast(null as integer), cast(null as integer)");
  FListaSql.Add(" from (");
  FListaSql.Add(FSqlConsulta);
  FListaSql.Add(") redz ");
  FListaSql.Add(
      wOnde("not exists (select 1 from OKA_EMP_TREDZC425 a where a.bdcodemp = redz.bdcodemp and a.bdchave = "
            "redz.bdchave) and not exists (select 1 from OKA_EMP_TREDZC425ALIQ b where b.bdcodemp = redz.bdcodemp "
            "and b.bdchave = redz.bdchave)"));
}

namespace uPlanoTrocaLancamentosSelecao_ {

const char* const cColunasC470[] = {
    "BDORDEMITEM", "BDCODPRODFATCON", "BDCODFATCON",     "BDCODPROD",   "BDCODNAT",       "BDCODCSTICMS",
    "BDQTDITEM",   "BDQTDITEMCAN",    "BDVLRTOTPRO",     "BDALIQICMS",  "BDVLRPIS",       "BDVLRCOFINS",
    "BDCODCSTCOF", "BDCODCSTPIS",     "BDCODNATREC",     "BDVL_BC_PIS", "BDALIQ_PIS",     "BDQUANT_BC_PIS",
    "BDALIQ_PIS_QUANT", "BDVL_BC_COFINS", "BDALIQ_COFINS", "BDQUANT_BC_COFINS", "BDALIQ_COFINS_QUANT",
    "BDORDEMDOCECF"};

}  // namespace uPlanoTrocaLancamentosSelecao_

// The items of the ECF documents of the readings (SPED profile A) and, for the readings without
// items, one row that takes the F500 route.
void TPlanoTrocaLancamentosMGR::SetSqlReducaoZC470() {
  LimitesDeData(TTextoSQL("redz.bddataredz"));
  SetSqlFiltrosNovos("redz", "c470");
  FListaSql.Clear();
  std::string c = "select redz.* , c460.bdcodter";
  for (const char* f : cColunasC470) c += std::string(", c470.") + f;
  c += ", prod.BDCODTIPI, prod.bddescprod, prod.bdcodcest, prod.bdncmprod, ncm.bdclassificacao as bdncmclass, "
       "nat.bdclassificacao as bdnatclass, 'null' as bdf500, cast(null as integer) as BDORDEMVARCFOP";
  FListaSql.Add(c);
  FListaSql.Add(" from (");
  FListaSql.Add(FSqlConsulta);
  FListaSql.Add(") redz ");
  FListaSql.Add(
      "join oka_emp_tdocecf c460 on (c460.bdcodemp = redz.bdcodemp and c460.bdchave = redz.bdchave) "
      "join oka_emp_titemdocecf c470 on (c470.bdcodemp = c460.bdcodemp and c470.bdchave = c460.bdchave and "
      "c470.bdordemdocecf = c460.bdordemdocecf) "
      "left outer join oka_base_tnatop nat on (nat.bdcodnat = c470.bdcodnat) "
      "left outer join tcadpro_vinc prod on (prod.bdcodemp = c470.bdcodemp and prod.bdcodprod = cast(c470.bdcodprod as varchar(60))) "
      "left outer join tncm ncm on (ncm.bdncmprod = prod.bdncmprod) ");
  if (FFiltraTerTelaFiltro)
    FListaSql.Add("JOIN (SELECT BDCODTER FROM TMP_TPLANO_TROCA_TER) tmpTer ON(tmpTer.bdCODTER = c460.bdCODTER) ");
  FListaSql.Add(FWhereSql.Texto());
  // Readings without items have no participant: a participant filter leaves them out.
  if (FFiltraTerTelaFiltro) return;
  std::string u = " union all select redz.*, cast(null as integer)";
  for (const char* f : cColunasC470) u += std::string(", c470.") + f;
  u += ", cast(null as integer), cast(null as varchar(250)), cast(null as integer), cast(null as varchar(10)), "
       "cast(null as varchar(20)), cast(null as varchar(20)), 'TRUE', cast(null as integer)";
  FListaSql.Add(u);
  FListaSql.Add(" from (");
  FListaSql.Add(FSqlConsulta);
  FListaSql.Add(") redz ");
  FListaSql.Add(
      "left outer join oka_emp_titemdocecf c470 on (c470.bdcodemp = redz.bdcodemp and c470.bdchave = redz.bdchave) "
      "where not exists (select * from oka_emp_titemdocecf a where a.bdcodemp = redz.bdcodemp and a.bdchave = "
      "redz.bdchave) ");
  if (EditDataInicial && EditDataInicial->GetDataTexto().Value > 0) {
    TTextoSQL s("and redz.bddataredz >= ");
    s.Data(EditDataInicial->GetDataTexto());
    FListaSql.Add(s.Texto() + " ");
  }
  if (EditDataFinal && EditDataFinal->GetDataTexto().Value > 0) {
    TTextoSQL s("and redz.bddataredz <= ");
    s.Data(EditDataFinal->GetDataTexto());
    FListaSql.Add(s.Texto() + " ");
  }
}

std::string TPlanoTrocaLancamentosMGR::OrdemRedZ(bool prVarCFOP) const {
  if (prVarCFOP || !TemConfICMSSped()) return "S.BDDATAREDZ, S.BDNUMCUPINI, S.BDORDEMVARCFOP";
  if (PerfilSped() == tpPB || PerfilSped() == tpPC)
    return "S.BDDATAREDZ, S.BDNUMCUPINI, S.BDF500, S.BDTIPOC425, S.BDORDEMC425, S.BDCODPROD";
  return "S.BDDATAREDZ, S.BDNUMCUPINI, S.BDF500, S.BDORDEMDOCECF, S.BDORDEMITEM";
}

std::string TPlanoTrocaLancamentosMGR::GetSQLVarCFOPSped(const std::string& prTabela) {
  SetSqlReducaoZVarCFOP();
  TTextoSQL s(" and (not exists (select bdchave from ");
  s.Identificador(prTabela);
  s << " c425_c470 where c425_c470.BDCODEMP = redz.bdcodemp and c425_c470.bdchave = redz.bdchave)) ";
  const std::string wResto = SemWhere(FWhereSql.Texto());
  std::string w = Selecao();
  // Without a condition of the screen the statement gets its own "where".
  if (wResto.empty() || wResto.rfind("/*", 0) == 0)
    w += " where " + s.Texto().substr(5);
  else
    w += s.Texto();
  FListaSql.Clear();
  return w;
}

std::string TPlanoTrocaLancamentosMGR::Selecao() const { return FListaSql.GetSQL(); }

// The blocks come from the rows per entry of the selection, counted by the engine: each entry goes
// to the block its running total of rows (per company, in key order) falls in, so that a block holds
// whole entries and the blocks of a company, in order, follow its keys. The first block of a company
// has no lower bound and its last no upper one: every row of the selection is read once, and in
// the selection's order. A selection of one block, or one with a row without company or key, is
// read whole by the statement of before.
void TPlanoTrocaLancamentosMGR::PreparaBlocos(const std::string& prSelecao, const std::string& prOrdem) {
  FSelecaoLida = prSelecao;
  FOrdemLida = prOrdem;
  FBlocos.clear();
  if (LinhasPorBloco > 0) {
    const std::string s =
        "select B.BDCODEMP, max(B.BDCHAVE), count(*) - count(B.BDCHAVE) from (select G.BDCODEMP, G.BDCHAVE, "
        "(sum(G.BDQTD) over (partition by G.BDCODEMP order by G.BDCHAVE) - 1) / " + std::to_string(LinhasPorBloco) +
        " as BDBLOCO from (select S.BDCODEMP, S.BDCHAVE, count(*) as BDQTD from (" + prSelecao +
        ") S group by S.BDCODEMP, S.BDCHAVE) G) B group by B.BDCODEMP, B.BDBLOCO order by 1, 2";
    bool wInteira = false;
    for (const auto& r : FDAOSqlLancamentos->Conexao().ConsultaSQL(s)) {
      if (r[0].IsNull() || r[1].IsNull() || r[2].AsInt64Def() > 0) {
        wInteira = true;
        break;
      }
      TBlocoSelecao b;
      b.Empresa = static_cast<int>(r[0].AsInt64Def());
      b.Fim = static_cast<int>(r[1].AsInt64Def());
      if (!FBlocos.empty() && FBlocos.back().Empresa == b.Empresa) {
        FBlocos.back().ComFim = true;
        b.ComInicio = true;
        b.Inicio = FBlocos.back().Fim;
      }
      FBlocos.push_back(b);
    }
    if (wInteira || FBlocos.size() < 2) FBlocos.clear();
  }
  AbreBloco(0);
}

void TPlanoTrocaLancamentosMGR::AbreBloco(size_t prBloco) {
  std::string w = "select * from (" + FSelecaoLida + ") S ";
  if (prBloco < FBlocos.size()) {
    const TBlocoSelecao& b = FBlocos[prBloco];
    w += "where S.BDCODEMP = " + std::to_string(b.Empresa);
    if (b.ComInicio) w += " and S.BDCHAVE > " + std::to_string(b.Inicio);
    if (b.ComFim) w += " and S.BDCHAVE <= " + std::to_string(b.Fim);
    w += " ";
  }
  FDAOSqlLancamentos->CommandText(w + "order by S.BDCODEMP, S.BDCHAVE, " + FOrdemLida, eaOpen);
}

void TPlanoTrocaLancamentosMGR::SetSqlLancamentos(bool prPegarSQL) {
  FSQLVarCFOPSped.clear();
  if (ListaDocumentos && ListaDocumentos->Count() > 0) {
    // Every number is checked before the table is touched.
    std::vector<std::string> w{"DELETE FROM TMP_TPLANO_TROCA_DOC"};
    for (int i = 0; i < ListaDocumentos->Count(); ++i) {
      TTextoSQL s("insert into TMP_TPLANO_TROCA_DOC (BDNUMDOCINI) values (");
      s << NumeroInteiro((*ListaDocumentos)[i], "Número do documento") << ")";
      w.push_back(s.Texto());
    }
    const std::string wErro = FDAOSqlLancamentos->Executa_Script(w);
    if (!wErro.empty()) throw Exception(wErro);
  }
  switch (TipoTrocaLancTroca) {
    case tltEntradas:
      SetSqlLancamentoEntrada();
      break;
    case tltSaidas:
      SetSqlLancamentoSaida();
      break;
    case tltServicos:
      SetSqlLancamentoServico();
      break;
    case tltRedZ:
      if (!TemConfICMSSped()) {
        SetSqlReducaoZVarCFOP();
      } else if (PerfilSped() == tpPB || PerfilSped() == tpPC) {
        FSQLVarCFOPSped = GetSQLVarCFOPSped("OKA_EMP_TREDZC425");
        SetSqlReducaoZC425();
      } else {
        FSQLVarCFOPSped = GetSQLVarCFOPSped("OKA_EMP_TITEMDOCECF");
        SetSqlReducaoZC470();
      }
      break;
    default:
      FListaSql.Clear();
      throw Exception("Tipo de lançamento sem seleção para o plano de trocas.");
  }
  if (prPegarSQL) return;

  FListaSqlTroca.Add("delete from TMP_OKA_EMP_TREDZVARCFOP_TROCA;");
  FScriptBeforePreContab.Add("delete from TMP_OKA_EMP_TREDZVARCFOP_TROCA;");
  const std::string wSel = Selecao();
  // The work tables of the run start empty (they keep their rows on the connection from run to run).
  std::vector<std::string> w{"delete from TMP_OKA_EMP_TMOVTROCA_CONDPGTO;", "delete from TMP_OKA_EMP_TPLANOTROCA_IO_TEMP;",
                             "delete from TMP_OKA_EMP_TPLANOTROCATEMP;", "delete from TMP_OKA_EMP_TMOVTROCA_ONLINE;",
                             "delete from TMP_OKA_EMP_TMOVTROCA_CFOP;"};
  int wChaveLinha = 0;
  if (EditChave && TryStrToInt(Trim(EditChave->Text()), wChaveLinha) && wChaveLinha != 0 &&
      PossuiFiltroPart(CodPlano(), wChaveLinha)) {
    TTextoSQL s(" join OKA_BASE_TPLANOACOESTROCA_TER PTER on (PTER.bdcodplatroca = ");
    s << CodPlano() << " and pter.bdchave = " << wChaveLinha << " and pter.bdcodter = lan.bdcodter)";
    w.push_back("Insert into TMP_OKA_EMP_TPLANOTROCATEMP select distinct lan.bdcodemp, lan.bdchave from ( " + wSel +
                ") lan " + s.Texto());
  } else {
    w.push_back("Insert into TMP_OKA_EMP_TPLANOTROCATEMP select distinct bdcodemp, bdchave from ( " + wSel + ")");
  }
  // The NCM lists of the plan cover their subtrees: every product of the company under them.
  w.push_back("delete from TMP_OKA_TPLANOTROCA_NCM_PROD;");
  {
    TTextoSQL s(
        "insert into TMP_OKA_TPLANOTROCA_NCM_PROD (BDCODEMP, bdCODPLATROCA, bdCHAVE, bdCODPROD, bdCODTIPI) "
        "select distinct PROD.BDCODEMP, L.BDCODPLATROCA, L.BDCHAVE, PROD.BDCODPROD, PROD.BDCODTIPI "
        "from OKA_BASE_TPLANOACOESTROCA_NCM L "
        "join TNCM N on (N.BDNCMPROD = L.BDNCMPROD) "
        "join TNCM SUB on (SUB.BDCLASSIFICACAO starting with N.BDCLASSIFICACAO) "
        "join TCADPRO_VINC PROD on (PROD.BDNCMPROD = SUB.BDNCMPROD and PROD.BDCODEMP = ");
    s << CodEmp() << ") where L.BDCODPLATROCA = " << CodPlano();
    w.push_back(s.Texto());
  }
  const std::string wErro = FDAOSqlLancamentos->Executa_Script(w);
  if (!wErro.empty()) throw Exception(wErro);

  FDAOSqlLancamentos->CommandText(
      "SELECT MIN(R.BDCHAVE) as BDMIN, MAX(R.BDCHAVE) as BDMAX, COUNT(R.BDCHAVE) BDQTD FROM (" + wSel + ") R", eaOpen);
  FTotLanc = FDAOSqlLancamentos->FieldByName("BDQTD").AsInteger();
  FChaveMin = FDAOSqlLancamentos->FieldByName("BDMIN").AsInteger();
  FChaveMax = FDAOSqlLancamentos->FieldByName("BDMAX").AsInteger();
  // Rows of an entry are read by company, entry key and item order.
  PreparaBlocos(wSel, TipoTrocaLancTroca == tltServicos ? std::string("S.BDORDEM, S.BDNUM_ITEM")
                      : TipoTrocaLancTroca == tltRedZ   ? OrdemRedZ(false)
                                                        : std::string("S.BDORDEM, S.BDORDEMPRO, S.BDALIQICMS_VARALIQ"));
  // The builders name the item table "itens".
  if (UpperCase(FWhereSql.Texto()).find("BDCODNAT") != std::string::npos) {
    for (const char* a : {"ENTITENS", "SAIITENS", "SERITENS"})
      FWhereSql = TrocaForaDeLiteraisSemCaixa(FWhereSql, a, TTextoSQL("ITENS"));
  }
}

}  // namespace escrita
