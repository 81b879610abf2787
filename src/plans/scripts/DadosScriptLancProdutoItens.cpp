// The item lines of the entries a product-line plan row rewrote: their sums recomputed from the
// product lines, their ICMS and IPI exempt and other amounts, and their several-rates rows.

#include <string>
#include <vector>

#include "plans/scripts/DadosScriptLancProduto.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADB.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/scripts/uParametroFiltroTroca.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace DadosScriptLancProdutoItens_ {

// The sum of one product-line column over the lines of the item aliased itens, named prNome.
std::string SomaProduto(const std::string& prTabela, const std::string& prApelido, const std::string& prColuna,
                        const std::string& prNome) {
  const std::string& a = prApelido;
  return "(select coalesce(sum(" + a + "." + prColuna + "), 0) " + prNome + " from " + prTabela + " " + a + " " +
         "where " + a + ".bdcodemp = itens.bdcodemp and " + a + ".bdchave  = itens.bdchave and " + a +
         ".bdordem  = itens.bdordem ) ";
}

// Whether the statement list already holds this exact text (letter case included).
int Posicao(const TStringList& prLista, const std::string& prTexto, int prDesde = 0) {
  for (int i = prDesde; i < prLista.Count(); ++i)
    if (prLista[i] == prTexto) return i;
  return -1;
}

}  // namespace DadosScriptLancProdutoItens_

using namespace DadosScriptLancProdutoItens_;

// ---- item sums

std::string TDadosScriptLancProduto::GetSqlBaseICMSItem() const {
  return SomaProduto(FTableName, "pro", "bdbcicms", "bdbcicms");
}
std::string TDadosScriptLancProduto::GetSqlValorICMSItem() const {
  return SomaProduto(FTableName, "movpro", "bdvlricms", "bdvlricms");
}
std::string TDadosScriptLancProduto::GetSqlAliqICMSItem() const {
  // An item whose lines are all at rate 0 is at rate 0 (the pick finds no line).
  return "coalesce((select first 1 movpro.bdaliqicms from " + FTableName +
         " movpro where movpro.bdcodemp = itens.bdcodemp and movpro.bdchave = itens.bdchave and "
         "movpro.bdordem = itens.bdordem and movpro.bdaliqicms <> 0), 0) ";
}
std::string TDadosScriptLancProduto::GetSqlBaseSTItem() const {
  return SomaProduto(FTableName, "movpro", "bdbcst", "bdbcst");
}
std::string TDadosScriptLancProduto::GetSqlAliqSTItem() const {
  return "(select first 1 movpro.bdaliqst from " + FTableName +
         " movpro where movpro.bdcodemp = itens.bdcodemp and movpro.bdchave = itens.bdchave and "
         "movpro.bdordem = itens.bdordem) ";
}
std::string TDadosScriptLancProduto::GetSqlValorSTItem() const {
  return SomaProduto(FTableName, "movpro", "bdvlrst", "bdvlrst");
}
std::string TDadosScriptLancProduto::GetSqlValorFCPOPItem() const {
  return SomaProduto(FTableName, "movpro", "bdvlrfcp", "bdvlrfcp");
}

namespace DadosScriptLancProdutoItens_ {
int ConfIPI(TDAOFactory* prEmpresa) {
  return prEmpresa ? TDAOFactory::CampoInteiro(prEmpresa, "BDCODCONFIPI") : 0;
}
}  // namespace DadosScriptLancProdutoItens_

std::string TDadosScriptLancProduto::GetSqlBaseIPIItem() const {
  if (ConfIPI(FDAOEmpresaSQL) <= 0) return "0 ";
  return SomaProduto(FTableName, "movpro", "bdbcipi", "bdbcipi");
}
std::string TDadosScriptLancProduto::GetSqlValorIPItem() const {
  if (ConfIPI(FDAOEmpresaSQL) <= 0) return "0 ";
  return SomaProduto(FTableName, "movpro", "bdvlripi", "bdvlripi");
}
std::string TDadosScriptLancProduto::GetSqlValorPISItem(bool prSer) const {
  return SomaProduto(FTableName, "movpro", prSer ? "bdvl_pis" : "bdvlrpis", "bdvlrpis");
}
std::string TDadosScriptLancProduto::GetSqlValorCofinsItem(bool prSer) const {
  return SomaProduto(FTableName, "movpro", prSer ? "bdvl_cofins" : "bdvlrcofins", "bdvlrcofins");
}

// ---- exempt and other amounts

std::string TDadosScriptLancProduto::GetSqlICMSIsentasOutras(const std::string& prApelido, const TFiltro* prFiltro,
                                                             const std::string& prCampo,
                                                             const std::string& prWhere) const {
  TTextoSQL a;
  a.Identificador(prApelido);
  const std::string& x = a.Texto();
  std::string w =
      "coalesce((select sum((Coalesce(pro.BDVLRITEM,0) + Coalesce(pro.BDVLRDESPACESSORIA,0) + "
      "Coalesce(pro.BDVLRFRETE,0) + IIF(Coalesce(nat.BDNAOSOMARSTISEOUT,'') = 'TRUE', 0,Coalesce(pro.BDVLRST,0)) + "
      "             Coalesce(pro.BDFCPRETIDO,0) - Coalesce(pro.BDVLRDESC,0) - Coalesce(pro.BDVLRABATNT,0)) - "
      "Coalesce(pro.bdbcicms,0)              ) bdbcicms ";
  w += "from " + FTableName + " pro ";
  w += std::string("left outer join ") + (FTipoLan == tltEntradas ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS") +
       " it on (it.BDCODEMP = pro.BDCODEMP and it.BDCHAVE = pro.BDCHAVE and it.BDORDEM = pro.BDORDEM) ";
  w += "left outer join OKA_BASE_TNATOP nat on (nat.BDCODNAT = it.BDCODNAT) ";
  w += "where pro.bdcodemp = " + x + ".bdcodemp and pro.bdchave  = " + x + ".bdchave and pro.bdordem  = " + x +
       ".bdordem ";
  if (prFiltro && prFiltro->FMovPro.PossuiFiltro()) w += " and " + prFiltro->FMovPro.GetSQL().Texto();
  if (!prWhere.empty()) w += " and " + prWhere;
  w += "), ";
  if (!prCampo.empty()) {
    TTextoSQL c;
    c.Identificador(prCampo);
    w += x + "." + c.Texto();
  } else {
    w += "0";
  }
  return w + ") ";
}

void TDadosScriptLancProduto::SetCamposIsentasOutrasICMS(std::string& prSqlIsentasICMS, std::string& prSqlOutrasICMS) {
  const bool wEnt = FTipoLan == tltEntradas;
  const std::string wCab = wEnt ? "OKA_EMP_TMOVENT" : "OKA_EMP_TMOVSAI";
  const std::string wItens = wEnt ? "OKA_EMP_TMOVENTITENS" : "OKA_EMP_TMOVSAIITENS";
  const std::string wPro = wEnt ? "OKA_EMP_TMOVPROENT" : "OKA_EMP_TMOVPROSAI";
  const std::string wTipo = wEnt ? "'ENT'" : "'SAI'";
  const std::string R = GetSqlICMSIsentasOutras("itens", FFiltro.get(), "", "");
  switch (AcaoLancarICMS()) {
    case 1:
      prSqlIsentasICMS = "( itens.bdISENTASICMS + " + R + ")";
      prSqlOutrasICMS = "(itens.bdOUTRASICMS)";
      break;
    case 2:
      prSqlIsentasICMS = "(itens.bdISENTASICMS)";
      prSqlOutrasICMS = "( itens.bdOUTRASICMS + " + R + ")";
      break;
    default: {
      // Any other action posts where the item's nature posts (other when it names no side).
      const std::string wNat =
          "coalesce((select nat.bdlanemisentasoutrasnat from oka_base_tnatop nat where nat.bdcodnat = itens.bdcodnat), 0)";
      prSqlIsentasICMS = "(case when " + wNat + " = 1 then itens.bdISENTASICMS + " + R + " else itens.bdISENTASICMS end)";
      prSqlOutrasICMS =
          "(case when " + wNat + " in (0,2) then itens.bdOUTRASICMS + " + R + " else itens.bdOUTRASICMS end)";
      break;
    }
  }
  if (!FListaSqlTroca) return;
  const std::string wEmp = SqlInteiro(Empresa());
  const std::string wFaixaI = GetWhereChaveBetween("i", "BDCHAVE");

  std::string wInsert = "INSERT INTO TMP_OKA_EMP_TPLANOTROCA_IO_TEMP (BDCODEMP, BDCHAVE, BDORDEM) "
                        "SELECT i.bdCODEMP, i.bdCHAVE, i.bdORDEM FROM " +
                        wItens + " i  where i.bdcodemp = " + wEmp + " " + wFaixaI +
                        " AND NOT EXISTS(SELECT * FROM TMP_OKA_EMP_TPLANOTROCA_IO_TEMP t WHERE t.bdCODEMP = i.bdCODEMP "
                        "AND t.bdCHAVE = i.bdCHAVE AND t.bdORDEM = i.bdORDEM)  and exists (   select tmp.bdcodemp, "
                        "tmp.bdchave from TMP_OKA_EMP_TPLANOTROCATEMP tmp where (tmp.BDCODEMP = i.BDCODEMP and "
                        "tmp.BDCHAVE = i.BDCHAVE)) ";
  if (FFiltro && FFiltro->PossuiFiltro())
    wInsert += " and exists(     select first 1 lan.bdcodemp from " + wCab + " lan    left outer join " + wItens +
               " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave)    left outer join " + wPro +
               " pro  on (itens.bdcodemp = pro.bdcodemp and itens.bdchave = pro.bdchave and pro.bdordem = "
               "itens.bdordem)    where lan.bdCODEMP = i.bdCODEMP       and lan.bdCHAVE = i.bdCHAVE       and "
               "itens.bdORDEM = i.bdORDEM  and " +
               FFiltro->getWhere().Texto() + " )";
  FListaSqlTroca->Insert(0, wInsert);

  const std::string wWhere = " where i.bdcodemp = " + wEmp + " " + wFaixaI +
                             " and exists (   SELECT tmp.bdCODEMP FROM TMP_OKA_EMP_TPLANOTROCA_IO_TEMP tmp WHERE "
                             "(tmp.bdCODEMP = i.bdCODEMP AND tmp.bdCHAVE = i.bdCHAVE AND tmp.bdORDEM = i.bdORDEM)) ";
  const std::string wReset = "UPDATE " + wItens + " i  SET BDISENTASICMS = 0,     BDOUTRASICMS  = 0" + wWhere;
  if (Posicao(*FListaSqlTroca, wReset) < 0) {
    if (FPrimeiroIndex == 0) FPrimeiroIndex = FListaSqlTroca->Count();
    FListaSqlTroca->Insert(FPrimeiroIndex, wReset);
  }
  const std::string wAjuste = "UPDATE " + wItens +
                              " i  SET BDISENTASICMS = (SELECT BDVALORISE FROM SP_AJUSTE_ISE_OUT(I.BDCODEMP, I.BDCHAVE, "
                              "I.BDORDEM, " +
                              wTipo +
                              ", 0)),     BDOUTRASICMS  = (SELECT BDVALOROUT FROM SP_AJUSTE_ISE_OUT(I.BDCODEMP, "
                              "I.BDCHAVE, I.BDORDEM, " +
                              wTipo + ", 0))" + wWhere;
  if (Posicao(*FUpdateFinal, wAjuste) < 0) FUpdateFinal->Add(wAjuste);
}

void TDadosScriptLancProduto::SetCamposIsentasOutrasIPI(std::string& prSqlIsentasIPI,
                                                        std::string& prSqlOutrasIPI) const {
  if (ConfIPI(FDAOEmpresaSQL) <= 0) {
    prSqlIsentasIPI = "0";
    prSqlOutrasIPI = "0";
    return;
  }
  const int wAcao =
      FDAOAcoesExistentes ? static_cast<int>(TDAOFactory::CampoInteiro(FDAOAcoesExistentes, "BDLANCAREMIPIACAO")) : 0;
  const std::string C =
      (wAcao == 1 || wAcao == 2)
          ? SqlInteiro(wAcao)
          : "coalesce((select nat.bdlanemisentasoutrasnat from oka_base_tnatop nat where nat.bdcodnat = itens.bdcodnat), 0)";
  const std::string wResto = GetSqlBaseIPIItem() + " + " + GetSqlValorIPItem() + " + " + GetSqlValorSTItem();
  auto wLado = [&](const char* prTeste) {
    return "(case when " + C + prTeste + "then (case when (itens.bdvlrcontab - (" + wResto +
           ")) >= 0 then itens.bdvlrcontab - (" + wResto + ") else 0 end) else 0 end) ";
  };
  prSqlIsentasIPI = wLado(" = 1 ");
  prSqlOutrasIPI = wLado(" in (0,2) ");
}

// ---- item-line recomputation

Currency TDadosScriptLancProduto::ValorBC() const {
  // Only the plan manager's own builder reads the row's reduction.
  auto* wPlano = dynamic_cast<TOKA_BASE_TPLANOACOESTROCAMGR*>(Owner());
  return wPlano ? wPlano->getValorBC() : Currency(-1);
}

std::string TDadosScriptLancProduto::MergeItens(bool prVariasAliq) {
  const TTabelas t = Tabelas();
  const int wEmp = Empresa();
  const std::string E = SqlInteiro(wEmp);
  const bool wCFOP = FiltraCFOP();
  const Currency wAliqFil = FDAOAcoesExistentes ? FDAOAcoesExistentes->GetALIQICMSFIL() : Currency();
  std::string w;
  w += "merge into " + t.Itens + " ITENS ";
  w += "using (select movpro.bdcodemp, movpro.bdchave, movpro.bdordem   from ( ";
  w += prVariasAliq ? "select bdcodemp, bdchave, bdordem, count(*) BDCOUNT, min(bdaliqicms) bdminaliqicms from ( "
                    : "select bdcodemp, bdchave, bdordem, count(*) BDCOUNT from ( ";
  w += "select mp.bdcodemp, mp.bdchave, mp.bdordem, mp.bdaliqicms, coalesce(sum(mp.bdvlricms), 0) bdvlricms ";
  w += "from (select m.* from " + t.Produtos + " m ";
  w += "JOIN TMP_OKA_EMP_TPLANOTROCATEMP tmp ON (tmp.bdCODEMP = m.bdCODEMP AND tmp.bdCHAVE = m.bdCHAVE) ";
  w += "where m.bdcodemp = " + E + " " + GetWhereChaveBetween("m", "BDCHAVE") + ") mp ";
  if (prVariasAliq) w += "where mp.bdaliqicms <> 0 ";
  w += "group by mp.bdcodemp, mp.bdchave, mp.bdordem, mp.bdaliqicms) ";
  w += "group by bdcodemp, bdchave, bdordem ";
  if (prVariasAliq) {
    w += "having (Count(*) >= 2) ) movpro ";
    w += "join " + t.Produtos +
         " movpro2 on (movpro2.bdcodemp = movpro.bdcodemp and movpro2.bdchave = movpro.bdchave and movpro2.bdordem = "
         "movpro.bdordem) ";
  } else {
    w += "having (Count(*) = 1) or (min(bdaliqicms) = 0 and Count(*) = 2)) movpro ";
  }
  w += "group by movpro.bdcodemp, movpro.bdchave, movpro.bdordem ) proali ";
  w += "on itens.bdcodemp = " + E + " " + GetWhereChaveBetween("itens", "BDCHAVE") + " and ";
  w += "proali.BDCODEMP = ITENS.BDCODEMP and proali.BDCHAVE = ITENS.BDCHAVE and proali.BDORDEM = ITENS.BDORDEM ";
  if (wCFOP) w += CondicaoCFOP("ITENS");
  if (!prVariasAliq && wAliqFil > Currency()) w += " and (itens.bdALIQICMS = " + SqlDecimal(wAliqFil) + ") ";
  // Only the items whose lines the row reaches: the others keep what they show (a reduction of
  // the row would otherwise reach every item of the entry).
  w += " and exists (select mov.bdchave from " + t.Produtos +
       " mov where mov.bdcodemp = ITENS.bdcodemp and mov.bdchave = ITENS.bdchave and mov.bdordem = ITENS.bdordem " +
       CondicoesLinha("mov", true) + ") ";
  // The header test: the merged item's entry (and, with a nature filter, the item itself) passes the
  // row's header filters.
  w += "and exists (select lan.bdcodemp, lan.bdchave from (";
  w += "select lan.bdcodemp, lan.bdchave from " + t.Cabecalho + "  lan ";
  w += "join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) ";
  if (WhereNomeiaCODNAT() || (!prVariasAliq && Servico() && TemAtividade()))
    w += " join " + t.Itens + " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) ";
  w += JuncaoParticipantesTela("lan");
  w += "where lan.bdcodemp = " + E + " ";
  if (prVariasAliq) {
    const std::string X = !FAliqICMSNovaPro.Vazio() ? FAliqICMSNovaPro.Texto()
                          : wAliqFil > Currency()   ? SqlDecimal(wAliqFil)
                                                    : std::string();
    if (!X.empty())
      w += " and ((exists(select bdchave from " + t.Produtos +
           " movproaliq where lan.bdcodemp = movproaliq.bdcodemp and lan.bdchave = movproaliq.bdchave and "
           "movproaliq.bdaliqicms = " +
           X + "))) ";
  } else {
    w += GetWhereChaveBetween("lan", "BDCHAVE");
  }
  w += WhereConvertido() + CondicoesCabecalho(!prVariasAliq) + " ";
  w += ") lan ";
  if (wCFOP)
    w += "join " + t.Itens + " itf on itf.bdcodemp = lan.bdcodemp and itf.bdchave = lan.bdchave " + CondicaoCFOP("itf");
  w += " where lan.bdcodemp = ITENS.bdcodemp and lan.bdchave = ITENS.bdchave ";
  if (wCFOP) w += " and itf.bdordem = ITENS.bdordem ";
  w += ") ";
  w += "when matched then update set ";
  return w;
}

namespace DadosScriptLancProdutoItens_ {
bool AlgumPreenchido(std::initializer_list<const TTextoSQL*> prLista) {
  for (const TTextoSQL* e : prLista)
    if (!e->Vazio()) return true;
  return false;
}
bool SoZero(const TTextoSQL& prExpr) { return prExpr.Texto() == "0"; }
}  // namespace DadosScriptLancProdutoItens_

bool TDadosScriptLancProduto::RecalculaItens() const {
  return AlgumPreenchido({&FVlrICMS, &FAliqICMS, &FBCICMS, &FBCST, &FAliqST, &FVlrST}) ||
         (FTipoLan == tltEntradas && AlgumPreenchido({&FVALNTRIBST, &FICMSRETENT})) ||
         AlgumPreenchido({&FBCIPI, &FVlrIPI, &FVlrPIS, &FVlrCofins, &FVlrFCPOP}) || AcaoLancarICMS() > 0;
}

std::vector<std::string> TDadosScriptLancProduto::LinhasSetItens(bool prVariasAliq) {
  const bool wEnt = FTipoLan == tltEntradas;
  std::vector<std::string> L;
  auto Add = [&](const std::string& p, const std::string& v) { L.push_back(p + v + ", "); };
  std::string wIse, wOut;
  if (AlgumPreenchido({&FVlrICMS, &FAliqICMS, &FBCICMS})) {
    SetCamposIsentasOutrasICMS(wIse, wOut);
    Add("itens.bdbaseicms = ", GetSqlBaseICMSItem());
    Add("itens.bdvlricms  = ", GetSqlValorICMSItem());
    Add("itens.bdaliqicms = ", prVariasAliq ? std::string("0") : GetSqlAliqICMSItem());
    if (AcaoLancarICMS() > 0) {
      SetCamposIsentasOutrasICMS(wIse, wOut);
      Add("itens.bdisentasicms = ", wIse);
      Add("itens.bdoutrasicms = ", wOut);
    }
  } else if (AcaoLancarICMS() > 0) {
    SetCamposIsentasOutrasICMS(wIse, wOut);
    Add("itens.bdisentasicms = ", wIse);
    Add("itens.bdoutrasicms = ", wOut);
  }
  if (!FVlrFCPOP.Vazio()) Add("itens.BDVLRFCP  = ", GetSqlValorFCPOPItem());
  if ((wEnt && AlgumPreenchido({&FVALNTRIBST, &FICMSRETENT})) ||
      AlgumPreenchido({&FVlrST, &FAliqST, &FBCST, &FBICMSCONC, &FALIQICMSCONC, &FVLRICMSCONC})) {
    Add("itens.bdbasest = ", GetSqlBaseSTItem());
    Add("itens.bdaliqst = ", GetSqlAliqSTItem());
    Add("itens.bdvlrst = ", GetSqlValorSTItem());
    if (wEnt) {
      if (!FVALNTRIBST.Vazio()) Add("itens.bdVALNTRIBST = ", "0");
      if (!FICMSRETENT.Vazio()) Add("itens.bdICMSRETENT = ", "0");
    }
    if (SoZero(FVALNTRIBST) && SoZero(FICMSRETENT)) Add("itens.bdFCPRETIDO = ", "0");
    if (!FBICMSCONC.Vazio()) {
      Add("itens.bdBICMSCONC = ", "0");
      Add("itens.bdALIQICMSCONC = ", "0");
      Add("itens.bdVLRICMSCONC = ", "0");
    }
  }
  if (AlgumPreenchido({&FBCIPI, &FVlrIPI})) {
    std::string wIseIPI, wOutIPI;
    SetCamposIsentasOutrasIPI(wIseIPI, wOutIPI);
    Add("itens.bdbaseipi = ", GetSqlBaseIPIItem());
    Add("itens.bdvlripi = ", GetSqlValorIPItem());
    Add("itens.bdisentasipi = ", wIseIPI);
    Add("itens.bdoutrasipi = ", wOutIPI);
  }
  if (!FVlrPIS.Vazio()) Add("itens.bdvlrpis = ", GetSqlValorPISItem(false));
  if (!FVlrCofins.Vazio()) Add("itens.bdvlrcofins = ", GetSqlValorCofinsItem(false));
  if (const Currency r = ValorBC(); r != Currency(-1)) Add("itens.BDREDBCICMS = ", SqlDecimal(r));
  if (!L.empty()) {
    std::string& u = L.back();
    u = u.substr(0, u.size() - 2) + " ";
  }
  return L;
}

void TDadosScriptLancProduto::AdicionaMergeItens(bool prVariasAliq) {
  if (!RecalculaItens() || !FListaSqlTroca || Servico()) return;
  if (FDAOAcoesExistentes)
    TFiltro::PreencheFiltroPro(*FFiltro, FTipoLan, *FDAOAcoesExistentes, FAliqICMSNovaPro, FDAOSqlLancamentos);
  std::string wTexto = MergeItens(prVariasAliq);
  const std::vector<std::string> L = LinhasSetItens(prVariasAliq);
  if (L.empty()) return;
  for (const std::string& l : L) wTexto += l;
  FListaSqlTroca->Add(wTexto);
}

void TDadosScriptLancProduto::SetScriptAtualizaValoresNotaSemVariasAliqICMS() { AdicionaMergeItens(false); }

void TDadosScriptLancProduto::SetScriptAtualizaValoresNotaComVariasAliqICMS() {
  AdicionaMergeItens(true);
  if (!RecalculaItens() || !FListaSqlTroca || Servico()) return;
  // The closing adjustment of the exempt and other amounts goes after every item statement.
  for (int i = 0; i < FUpdateFinal->Count() && i < 2; ++i) {
    const std::string wFinal = (*FUpdateFinal)[i];
    if (const int p = Posicao(*FListaSqlTroca, wFinal, 1); p >= 1) FListaSqlTroca->Delete(p);
    FListaSqlTroca->Add(wFinal);
  }
}

void TDadosScriptLancProduto::SetScriptAtualizaValoresNotaSer() {
  if (!AlgumPreenchido({&FVlrPIS, &FVlrCofins, &FBaseISS, &FAliqISS, &FVlrISS, &FIsentasISS, &FOutrasISS})) return;
  if (!FListaSqlTroca || !FDAOAcoesExistentes || !FParametroTroca) return;
  auto& r = *FDAOAcoesExistentes;
  auto& p = *FParametroTroca;
  const std::string wTabelaPro = FTableName.empty() ? std::string("OKA_EMP_TA170") : FTableName;
  std::vector<std::string> a;
  if (!FVlrPIS.Vazio()) a.push_back("itens.bdvlrpis = " + SomaProduto(wTabelaPro, "movpro", "bdvl_pis", "bdvlrpis"));
  if (!FVlrCofins.Vazio())
    a.push_back("itens.bdvlrcofins = " + SomaProduto(wTabelaPro, "movpro", "bdvl_cofins", "bdvlrcofins"));
  if (!FBaseISS.Vazio()) a.push_back("itens.bdBCISSSER = " + FBaseISS.Texto() + " ");
  if (!FAliqISS.Vazio()) a.push_back("itens.bdALIQREDISSSER = " + FAliqISS.Texto() + " ");
  if (!FVlrISS.Vazio()) a.push_back("itens.bdVLRISSSER = " + FVlrISS.Texto() + " ");
  if (!FIsentasISS.Vazio()) a.push_back("itens.bdISENTASISSSER = " + FIsentasISS.Texto() + " ");
  if (!FOutrasISS.Vazio()) a.push_back("itens.bdOUTRASISSSER = " + FOutrasISS.Texto() + " ");
  std::string w = "update OKA_EMP_TMOVSERITENS itens set ";
  for (size_t i = 0; i < a.size(); ++i) w += (i ? ", " : "") + a[i];
  w += " where itens.bdcodemp = " + SqlInteiro(Empresa()) + " " + GetWhereChaveBetween("itens", "BDCHAVE");
  if (UpperCase(Trim(r.GetAPLICAACOES())) == "TRUE") w += "and (itens.bdvlrpis > 0 or itens.bdvlrcofins > 0) ";
  if (TemAtividade()) w += " AND ITENS.BDCODATVM = " + SqlInteiro(p.GetiCODATVM()) + "  ";
  if (FiltraCFOP()) w += CondicaoCFOP("ITENS");
  w += "and exists (select first 1 lanfil.bdespecie, lanfil.bdserie from (" + GetSQLConsultaFiltrada() + ") lanfil ";
  w += JuncaoParticipantesTela("lanfil");
  std::vector<std::string> c;
  if (const std::string t = CondicaoParticipante("lanfil"); !t.empty()) c.push_back(" " + t);
  if (r.GetMODELO() > 0) c.push_back("lanfil.bdmodelo = " + SqlInteiro(p.GetiMODELO()));
  if (r.GetCONDPGTOFIL() >= 0) c.push_back(GetWhereCondPgto("lanfil", p.GetiCONDPGTOFIL(), false));
  if (!r.GetESPECIE().empty()) {
    TTextoSQL l("upper(lanfil.bdespecie) = ");
    c.push_back(l.Literal(UpperCase(p.GetsESPECIE())).Texto());
  }
  if (TemAtividade()) c.push_back("itens.BDCODATVM = " + SqlInteiro(p.GetiCODATVM()));
  if (!r.GetSERIE().empty()) {
    TTextoSQL l("upper(lanfil.bdserie) = ");
    c.push_back(l.Literal(UpperCase(p.GetsSERIE())).Texto());
  }
  std::string wWhere = FWhereSql.Texto();
  for (const std::string& x : c) wWhere += (wWhere.empty() ? " where " : " and ") + x;
  wWhere += wWhere.empty() ? " where " : " and ";
  w += wWhere;
  w += "lanfil.bdcodemp = itens.bdcodemp and lanfil.bdchave = itens.bdchave ) ";
  w += " and (exists(select bdchave from " + wTabelaPro +
       " pro where pro.bdcodemp = itens.bdcodemp and pro.bdchave = itens.bdchave and pro.bdordem = itens.bdordem))";
  w += " and (EXISTS(SELECT BDCHAVE FROM OKA_EMP_TMOVSER mov WHERE mov.BDCODEMP = itens.BDCODEMP and mov.BDCHAVE = "
       "itens.BDCHAVE and mov.BDTIPLAN = " +
       SqlInteiro(p.GetiTIPOLAN() == 5 ? 0 : 1) + ")) ";
  // The update sums the lines the MERGE of this row rewrote: it never goes before that MERGE.
  const int n = FListaSqlTroca->Count();
  if (n <= 3 || (!FMergeProduto.empty() && (*FListaSqlTroca)[n - 1] == FMergeProduto))
    FListaSqlTroca->Add(w);
  else
    FListaSqlTroca->Insert(FListaSqlTroca->Count() - 1, w);
}

// ---- several-rates rows

std::string TDadosScriptLancProduto::AlvoAliquota() const {
  if (!FAliqICMSNovaPro.Vazio()) return FAliqICMSNovaPro.Texto();
  if (FDAOAcoesExistentes && FDAOAcoesExistentes->GetALIQICMSFIL() > Currency())
    return SqlDecimal(FDAOAcoesExistentes->GetALIQICMSFIL());
  return {};
}

std::string TDadosScriptLancProduto::ItensVariasAliquotas() const {
  const TTabelas t = Tabelas();
  const std::string E = SqlInteiro(Empresa());
  std::string w = "select itens.bdcodemp, itens.bdchave, itens.bdordem from (";
  w += "select lan.bdcodemp, lan.bdchave from " + t.Cabecalho + "  lan ";
  w += "join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE) ";
  if (WhereNomeiaCODNAT())
    w += " join " + t.Itens + " itens on (itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave) ";
  w += JuncaoParticipantesTela("lan");
  w += "where lan.bdcodemp = " + E + " " + GetWhereChaveBetween("lan", "BDCHAVE");
  w += WhereConvertido() + CondicoesCabecalho(false) + " ";
  w += "group by lan.bdcodemp, lan.bdchave) lan ";
  w += "join " + t.Itens + " itens on itens.bdcodemp = lan.bdcodemp and itens.bdchave = lan.bdchave ";
  if (FiltraCFOP()) w += CondicaoCFOP("itens");
  w += " where exists (select first 1 lanfil.bdchave from (" + GetSQLConsultaFiltrada() +
       ") lanfil where lanfil.bdcodemp = lan.bdcodemp and lanfil.bdchave = lan.bdchave) ";
  // With a rate target, the items that carry a product line at that rate.
  if (const std::string X = AlvoAliquota(); !X.empty())
    w += " and exists(select movproaliq.bdchave from " + t.Produtos +
         " movproaliq where movproaliq.bdcodemp = itens.bdcodemp and movproaliq.bdchave = itens.bdchave and "
         "movproaliq.bdordem = itens.bdordem and movproaliq.bdaliqicms = " +
         X + ") ";
  return w;
}

void TDadosScriptLancProduto::SetScriptDeleteVariasAliquotasICMS() {
  if (!AlgumPreenchido({&FVlrICMS, &FAliqICMS, &FBCICMS}) || !FListaSqlTroca || Servico()) return;
  const std::string wVarAliq = FTipoLan == tltEntradas ? "OKA_EMP_TMOVENTVARALIQ" : "OKA_EMP_TMOVSAIVARALIQ";
  // Only the rows of the items the insert below builds again (company, key and item order).
  FListaSqlTroca->Add("delete from " + wVarAliq + " v where v.bdcodemp = " + SqlInteiro(Empresa()) + " " +
                      GetWhereChaveBetween("v", "BDCHAVE") + " and exists (select sel.bdchave from (" +
                      ItensVariasAliquotas() +
                      ") sel where sel.bdcodemp = v.bdcodemp and sel.bdchave = v.bdchave and sel.bdordem = v.bdordem)");
}

void TDadosScriptLancProduto::SetScriptInsertVariasAliquotasICMS() {
  if (!AlgumPreenchido({&FVlrICMS, &FAliqICMS, &FBCICMS}) || !FListaSqlTroca || Servico()) return;
  const TTabelas t = Tabelas();
  const std::string wVarAliq = FTipoLan == tltEntradas ? "OKA_EMP_TMOVENTVARALIQ" : "OKA_EMP_TMOVSAIVARALIQ";
  const std::string E = SqlInteiro(Empresa());
  std::string w = "insert into " + wVarAliq + "(bdcodemp, bdchave, bdordem, bdaliqicms, bdbaseicms, bdbaseredicms, bdvlricms) ";
  w += "select movpro.bdcodemp, movpro.bdchave, movpro.bdordem, movpro2.bdaliqicms, "
       "coalesce(sum(movpro2.bdbcicms), 0) bdbcicms, coalesce(sum(movpro2.bdbcicms), 0) bdbcicms, "
       "coalesce(sum(movpro2.bdvlricms), 0) bdvlricms from (";
  w += "select mp.bdcodemp, mp.bdchave, mp.bdordem, count(*) BDCOUNT from (";
  w += "select mp.bdcodemp, mp.bdchave, mp.bdordem, mp.bdaliqicms from " + t.Produtos + " mp where mp.bdcodemp = " + E +
       " " + GetWhereChaveBetween("mp", "BDCHAVE") + " and mp.bdaliqicms <> 0 ";
  w += "group by mp.bdcodemp, mp.bdchave, mp.bdordem, mp.bdaliqicms) mp ";
  w += "join (" + ItensVariasAliquotas() +
       ") sel on sel.bdcodemp = mp.bdcodemp and sel.bdchave = mp.bdchave and sel.bdordem = mp.bdordem ";
  w += "group by mp.bdcodemp, mp.bdchave, mp.bdordem having Count(*) >= 2 ) movpro ";
  w += "join " + t.Produtos +
       " movpro2 on (movpro2.bdcodemp = movpro.bdcodemp and movpro2.bdchave = movpro.bdchave and movpro2.bdordem = "
       "movpro.bdordem) ";
  w += "group by movpro.bdcodemp, movpro.bdchave, movpro.bdordem, movpro2.bdaliqicms";
  FListaSqlTroca->Add(w);
}

}  // namespace escrita
