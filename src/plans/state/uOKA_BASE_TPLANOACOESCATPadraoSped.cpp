// The engine of the state adjustment-code plans over stored entries: the set-wise statements that
// write a matched action's observation (C195/C595/D195) and adjustment (C197/C597/D197) rows, or its
// C177 rows, into the run's work tables, and the statements that move them into the physical tables
// after the rows each entry already has.

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESCATPadraoSped_ {

int CampoAcao(TOKA_BASE_TPLANOACOESCATPadrao* a, const char* prCampo) {
  TField* f = a->Coluna(prCampo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}
Currency MoedaAcao(TOKA_BASE_TPLANOACOESCATPadrao* a, const char* prCampo) {
  TField* f = a->Coluna(prCampo);
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
bool FlagAcao(TOKA_BASE_TPLANOACOESCATPadrao* a, const char* prCampo) {
  TField* f = a->Coluna(prCampo);
  return f && FlagPlanoCAT(f->AsString());
}

// The tables of a run by its movement.
struct TTabelasRun {
  bool Saida;
  TTextoSQL Lan, Itens, Pro, C190, ImpRet, C195, C197, D195, D197, C177, Mov;
};
TTabelasRun Tabelas(bool prSaida) {
  TTabelasRun t{prSaida, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  if (prSaida) {
    t.Lan << "OKA_EMP_TMOVSAI";
    t.Itens << "OKA_EMP_TMOVSAIITENS";
    t.Pro << "OKA_EMP_TMOVPROSAI";
    t.C190 << "OKA_EMP_TC190SAI";
    t.ImpRet << "OKA_EMP_TMOVSAIIMPRETSP";
    t.C195 << "OKA_EMP_TC195SAI";
    t.C197 << "OKA_EMP_TC197SAI";
    t.D195 << "OKA_EMP_TD195SAI";
    t.D197 << "OKA_EMP_TD197SAI";
    t.C177 << "OKA_EMP_TMOVPROSAIC177";
    t.Mov << "1";
  } else {
    t.Lan << "OKA_EMP_TMOVENT";
    t.Itens << "OKA_EMP_TMOVENTITENS";
    t.Pro << "OKA_EMP_TMOVPROENT";
    t.C190 << "OKA_EMP_TC190ENT";
    t.ImpRet << "OKA_EMP_TMOVENTIMPRETSP";
    t.C195 << "OKA_EMP_TC195ENT";
    t.C197 << "OKA_EMP_TC197ENT";
    t.D195 << "OKA_EMP_TD195ENT";
    t.D197 << "OKA_EMP_TD197ENT";
    t.C177 << "OKA_EMP_TMOVPROENTC177";
    t.Mov << "0";
  }
  return t;
}

// The model groups of the statements: C, C5 (C595/C597 in the C195/C197 tables) and D.
enum TGrupoSped { gsC, gsC5, gsD };
TGrupoSped Grupo(int prModelo) {
  switch (prModelo) {
    case 1: case 4: case 55: case 65: case 100:
      return gsC;
    case 6: case 28: case 29: case 66:
      return gsC5;
    default:
      return gsD;
  }
}
TTextoSQL ModelosGrupo(TGrupoSped g) {
  switch (g) {
    case gsC:
      return TTextoSQL("1,4,55,65,100");
    case gsC5:
      return TTextoSQL("6,28,29,66");
    default:
      return TTextoSQL("7,8,9,10,11,26,27,57,67,800,63");
  }
}

TTextoSQL Junta(const std::vector<TTextoSQL>& prPartes) {
  TTextoSQL w;
  for (const auto& p : prPartes) w << p << " ";
  return w;
}

}  // namespace uOKA_BASE_TPLANOACOESCATPadraoSped_
using namespace uOKA_BASE_TPLANOACOESCATPadraoSped_;

// The run's entries of the current company and model group (the statements' innermost selection):
// their company, key and model. prObservacao adds the action's tests on the participant, movement,
// company state, species and series.
TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::SelecaoEntradas(bool prObservacao, const char* prModelos, int& prMovimento) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const TTabelasRun t = Tabelas(FTipoTrocaLancTroca == tltSaidas);
  prMovimento = t.Saida ? 1 : 0;
  TTextoSQL wLinha = FWhereSql;
  wLinha.Troca("where ", "and ").Troca("lanfil.", "lan.");
  TTextoSQL w("SELECT lan.BDCODEMP, lan.BDCHAVE, lan.BDMODELO FROM ");
  w << t.Lan << " lan";
  const int wTipoPart = CampoAcao(a, "BDTERPJPF"), wUFMov = CampoAcao(a, "BDCODUFMOV");
  if (prObservacao && wTipoPart > 0) w << " LEFT OUTER JOIN TTERCEIRO ter ON (ter.BDCODTER = lan.BDCODTER)";
  if (prObservacao && wUFMov > 0)
    w << " LEFT OUTER JOIN SP_CONSULTA_TERCEIROREF(" << GetRefMicro() << ", lan.BDCODTER) terref"
      << " ON (terref.BDCODTER = lan.BDCODTER)";
  w << " WHERE lan.bdCODEMP = " << EmpresaDaLinha() << " AND lan.bdMODELO IN (";
  if (std::string_view(prModelos) == "1,4,55,65,100")
    w << "1,4,55,65,100";
  else if (std::string_view(prModelos) == "6,28,29,66")
    w << "6,28,29,66";
  else
    w << "7,8,9,10,11,26,27,57,67,800,63";
  w << ")" << GetWhereChaveBetween("lan", "BDCHAVE") << wLinha;
  if (const int m = CampoAcao(a, "BDMODELO"); m > 0) w << " AND lan.bdMODELO IN (" << m << ")";
  if (prObservacao) {
    if (wTipoPart == 1) w << " AND CHAR_LENGTH(ter.BDCGCTER) = 18";
    if (wTipoPart == 2) w << " AND CHAR_LENGTH(ter.BDCGCTER) = 14";
    if (wUFMov > 0) w << " AND terref.BDCODUF = " << wUFMov;
    if (const int m = CampoAcao(a, "BDMOVIMENTO"); m > 0) w << " AND " << (t.Saida ? 2 : 1) << " = " << m;
    if (const int u = CampoAcao(a, "BDCODUFEMP"); u > 0) {
      const int wUFEmp = FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty()
                             ? TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODUF")
                             : 0;
      w << " AND " << wUFEmp << " = " << u;
    }
    if (TField* f = a->Coluna("BDESPECIE"); f && !f->AsString().empty()) {
      w << " AND lan.BDESPECIE = ";
      w.Literal(f->AsString());
    }
    if (TField* f = a->Coluna("BDSERIE"); f && !f->AsString().empty()) {
      w << " AND lan.BDSERIE = ";
      w.Literal(f->AsString());
    }
  }
  return w;
}

// ---- observations -----------------------------------------------------------------------------------

void TOKA_BASE_TPLANOACOESCATPadrao::SetInsertSpedAcaoMovC195() {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const TTabelasRun t = Tabelas(FTipoTrocaLancTroca == tltSaidas);
  const TGrupoSped g = Grupo(TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDMODELO"));
  std::vector<TTextoSQL> wWhere;
  GetWhereC195(wWhere);
  TTextoSQL d("DELETE FROM ");
  d << (g == gsD ? t.D195 : t.C195) << " lan " << Junta(wWhere) << "AND lan.bdCODTIPO IN (" << FTipoLancamento << ", "
    << FTipoLancamentoAutomatico << ");";
  AdicionaUnico(d.Texto());
  InsertObservacao(true);
  if (CampoAcao(a, "BDQTDEVINCPROD") == 0 && !(EhSEFSC() && CampoAcao(a, "BDVALOR") == 2)) InsertObservacao(false);
}

void TOKA_BASE_TPLANOACOESCATPadrao::InsertObservacao(bool prPassoProduto) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  if (EhAjuste() && (!a->Coluna("BDCODOBSC195") || a->FieldByName("BDCODOBSC195").IsNull())) return;
  const TTabelasRun t = Tabelas(FTipoTrocaLancTroca == tltSaidas);
  const TGrupoSped g = Grupo(TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDMODELO"));
  const bool wGeraObs = FlagAcao(a, "BDGERAROBSERVACAO");
  const bool wCFOP = CampoAcao(a, "bdQTDEVINCCFOP") > 0, wCST = CampoAcao(a, "bdQTDEVINCCST") > 0,
             wProd = CampoAcao(a, "bdQTDEVINCPROD") > 0, wNCM = CampoAcao(a, "bdQTDEVINCNCM") > 0,
             wTer = CampoAcao(a, "bdQTDEVINCTER") > 0;
  const int wMotDes = CampoAcao(a, "BDCODMOTDES");
  const bool wLinhas = wCST || wProd || wNCM || wMotDes > 0;
  // Without product lines only group C has its C190 rows to look at.
  const bool wC190 = !prPassoProduto && g == gsC;
  int wMov = 0;
  TTextoSQL wSel = SelecaoEntradas(true, g == gsC ? "1,4,55,65,100" : g == gsC5 ? "6,28,29,66" : "D", wMov);
  TTextoSQL wCodigo = wGeraObs ? GetObservacao195("i") : TTextoSQL();
  if (!wGeraObs) wCodigo << a->GetCODOBSC195();

  TTextoSQL w(
      "INSERT INTO TMP_OKA_EMP_TX195_TEMP (bdCODEMP, bdCHAVE, bdMOVIMENTO, bdMODELO, bdORDEMOBS, bdCODOBS, bdCODTIPO) "
      "SELECT lan.bdCODEMP, lan.bdCHAVE, ");
  w << t.Mov << ", lan.bdMODELO, GETORDEMSEQUENCIAL_STR('C195.'||lan.bdCODEMP||'.'||lan.bdCHAVE, lan.bdCODEMP), "
    << wCodigo << ", " << FTipoLancamento << " FROM (" << wSel << ") sel INNER JOIN " << t.Lan
    << " lan ON (lan.BDCODEMP = sel.BDCODEMP AND lan.BDCHAVE = sel.BDCHAVE)";
  const bool wItens = wCFOP || wGeraObs || wLinhas;
  if (wItens) w << " INNER JOIN " << t.Itens << " i ON (i.BDCODEMP = lan.BDCODEMP AND i.BDCHAVE = lan.BDCHAVE)";
  if (wLinhas) {
    if (prPassoProduto)
      w << " INNER JOIN " << t.Pro
        << " pro ON (pro.BDCODEMP = i.BDCODEMP AND pro.BDCHAVE = i.BDCHAVE AND pro.BDORDEM = i.BDORDEM)"
           " LEFT OUTER JOIN TCADPRO_VINC CPRO ON (CPRO.BDCODEMP = pro.BDCODEMP AND CPRO.BDCODPROD = pro.BDCODPROD)";
    else if (wC190)
      w << " INNER JOIN " << t.C190
        << " pro ON (pro.BDCODEMP = i.BDCODEMP AND pro.BDCHAVE = i.BDCHAVE AND pro.BDORDEM = i.BDORDEM)";
  }
  std::vector<TTextoSQL> wWhere;
  GetWhereC195(wWhere);
  w << " " << Junta(wWhere);
  if (wCFOP) w << GetSQLCFOPFiltroF11("i", "and");
  if (wLinhas) {
    if (prPassoProduto && wNCM) w << GetSQLNCMFiltroF11("CPRO", "and");
    if (wMotDes > 0) {
      if (prPassoProduto)
        w << " and pro.BDMOTDESONERACAO = " << wMotDes;
      else
        w << " and 0 = " << wMotDes;
    }
    if (wCST) w << GetSQLCSTFiltroF11(prPassoProduto || wC190 ? "pro" : "i", "and");
    if (prPassoProduto && wProd) w << GetSQLPRODFiltroF11("pro", "and");
  }
  if (wTer) w << GetSQLTERFiltroF11("lan", "and");
  w << " AND " << wCodigo << " IS NOT NULL AND NOT EXISTS(SELECT 1 FROM TMP_OKA_EMP_TX195_TEMP x"
    << " WHERE x.BDCODEMP = lan.BDCODEMP AND x.BDCHAVE = lan.BDCHAVE AND x.BDCODOBS = " << wCodigo
    << " AND x.BDCODTIPO = " << FTipoLancamento << " AND x.BDMOVIMENTO = " << t.Mov << ")";
  w << " GROUP BY lan.bdCODEMP, lan.bdCHAVE, lan.bdMODELO";
  if (wGeraObs) w << ", i.bdPREFIXONAT";
  FListaSqlTroca.push_back(w.Texto());
}

// ---- adjustments ------------------------------------------------------------------------------------

void TOKA_BASE_TPLANOACOESCATPadrao::SetInsertSpedAcaoMovC197() {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  InsertAjuste(true);
  if (CampoAcao(a, "bdQTDEVINCPROD") == 0 && !(EhSEFSC() && CampoAcao(a, "BDVALOR") == 2) &&
      CampoAcao(a, "BDCODMOTDES") <= 0)
    InsertAjuste(false);
}

void TOKA_BASE_TPLANOACOESCATPadrao::InsertAjuste(bool prPassoProduto) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const int wCodAju = FCalculaSubAjuste && CampoAcao(a, "BDSUBCODAJUC197") > 0 ? CampoAcao(a, "BDSUBCODAJUC197")
                                                                               : CampoAcao(a, "BDCODAJUC197");
  if (wCodAju <= 0) return;
  const TTabelasRun t = Tabelas(FTipoTrocaLancTroca == tltSaidas);
  const TGrupoSped g = Grupo(TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDMODELO"));
  const bool wC190 = !prPassoProduto && g == gsC;
  const bool wGeraObs = FlagAcao(a, "BDGERAROBSERVACAO");
  const bool wCFOP = CampoAcao(a, "bdQTDEVINCCFOP") > 0, wCST = CampoAcao(a, "bdQTDEVINCCST") > 0,
             wProd = CampoAcao(a, "bdQTDEVINCPROD") > 0, wNCM = CampoAcao(a, "bdQTDEVINCNCM") > 0,
             wTer = CampoAcao(a, "bdQTDEVINCTER") > 0;
  const int wMotDes = CampoAcao(a, "BDCODMOTDES");
  const int wTipCalc = a->GetTIPCALC();
  const int wValor = CampoAcao(a, "BDVALOR");
  const Currency wPerc = MoedaAcao(a, "BDPERCENTUAL"), wAliq = MoedaAcao(a, "BDALIQICMS");
  const bool wTemPerc = a->Coluna("BDPERCENTUAL") != nullptr;
  const bool wPercentual = (EhSEFSC() && wValor >= 1 && wValor <= 3) || (EhAjuste() && wValor == 0);
  const bool wAliqAcao = prPassoProduto && wAliq > Currency();
  // The product of the pending row: SEF-SC plans always (their move splits by rate), others when
  // they adjust per product.
  const bool wGravaProd = prPassoProduto && (EhSEFSC() || GetAJUSTEPRODUTOChecked());
  // Rows per product forced by actions of one observation and code with different rates (not asked
  // by the action itself): only an item whose product lines have more than one rate is split by
  // product, the lines of an item of one rate make one row without product.
  const bool wProdutoSoComVariasAliquotas =
      wGravaProd && FlagAcao(a, "FORCAPORPRODUTOS") &&
      !(GetAJUSTEPRODUTOAssigned() && FlagAcao(a, "BDAJUSTEPRODUTO"));
  auto wProdAgregado = [&](TTextoSQL& prW) {
    if (wProdutoSoComVariasAliquotas)
      prW << "p.BDCODPRODGRUPO";
    else
      prW << "p.BDCODPROD";
  };
  // The product lines are summed per item, and per product only when the product is written. Split
  // per product, an amount of the item itself (exempt, substituted or other amount, rate
  // differential, anticipation) goes with the item's first product only, so that it counts once.
  auto wUmaVezPorItem = [&](TTextoSQL::TTrecho prExpr) {
    TTextoSQL e;
    if (wGravaProd)
      e << "SUM(IIF(movpro.BDPRIMEIROPROD = 1, COALESCE(" << prExpr << ",0), 0))";
    else
      e << "SUM(COALESCE(" << prExpr << ",0))";
    return e;
  };

  TTextoSQL wBase;
  switch (wTipCalc) {
    case 0:
      wBase = prPassoProduto ? GetValorProcessoProduto() : GetValorProcessoItem(wC190);
      break;
    case 1:
      wBase = wUmaVezPorItem("itens.bdISENTASICMS");
      break;
    case 2:
      wBase = wUmaVezPorItem("impRet.bdIMPSUBSTITUIDO");
      break;
    case 3:
      wBase = wUmaVezPorItem("itens.bdOUTRASICMS");
      break;
    default:
      wBase << "0";
      break;
  }
  TTextoSQL wColBase, wValorExpr;
  if (wPercentual) {
    wColBase = wBase;
    if (wTemPerc) {
      wValorExpr << "(SELECT BDVALOR FROM SP_RETORNA_MAIOR_ZERO(CAST((" << wBase << "*" << wPerc
                 << ") AS numeric(15,3)) ";
      if (wValor == 3)
        wValorExpr << "))";
      else
        wValorExpr << "/100))";
    } else {
      wValorExpr = wBase;
    }
  } else {
    wColBase << "0";
    wValorExpr = wBase;
  }
  TTextoSQL wVlrICMS("0"), wOutVlr("0");
  if (EhAjuste() && wValor == 1)
    wVlrICMS = wValorExpr;
  else if (EhAjuste() && wValor == 2)
    wOutVlr = wValorExpr;
  else if (EhAjuste() && wValor > 2) {
  } else if (a->GetLANCAREM() == 0)
    wVlrICMS = wValorExpr;
  else if (a->GetLANCAREM() == 1)
    wOutVlr = wValorExpr;
  TTextoSQL wAliqCol, wFinal = wValorExpr;
  if (wTipCalc >= 4) {
    wAliqCol << Currency::FromRaw(100);
    wFinal = TTextoSQL("SUM(COALESCE(itens.BDOUTROSIMP,0))");
  } else if (wPercentual && wPerc > Currency()) {
    wAliqCol << wPerc;
  } else if (wAliqAcao) {
    wAliqCol << wAliq;
  } else {
    wAliqCol << "0";
  }
  TTextoSQL w1400;
  if (const int x = CampoAcao(a, "BDORDEMITEM1400"); x >= 1)
    w1400 << x;
  else
    w1400 << "NULL";
  // The complement: the CFOP prefix of the item (an expression) or the kind's text.
  const std::string wCompl = GetDESCCOMPL197(a, false);
  TTextoSQL wComplSQL;
  if (wCompl == "itens.bdPREFIXONAT")
    wComplSQL << "itens.bdPREFIXONAT";
  else
    wComplSQL.Literal(wCompl);

  int wMov = 0;
  TTextoSQL wSel = SelecaoEntradas(false, g == gsC ? "1,4,55,65,100" : g == gsC5 ? "6,28,29,66" : "D", wMov);
  TTextoSQL w(
      "INSERT INTO TMP_OKA_EMP_TX197_TEMP (BDMOVIMENTO, BDMODELO, BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMOUTOBR, "
      "BDCODAJU, BDBICMS, BDDESCCOMPL, BDVLRICMS, BDOUTVLR, BDALIQICMS, BDORDEMITEM1400, BDCODPROD) SELECT ");
  w << t.Mov << ", lan.BDMODELO, lan.BDCODEMP, lan.BDCHAVE, x195.BDORDEMOBS, "
    << "GETORDEMSEQUENCIAL_STR('C197.'||lan.bdCODEMP||'.'||lan.bdCHAVE||'.'||x195.bdORDEMOBS, lan.bdCODEMP), "
    << wCodAju << ", " << wColBase << ", " << wComplSQL << ", " << wVlrICMS << ", " << wOutVlr << ", " << wAliqCol
    << ", " << w1400 << ", ";
  if (wGravaProd)
    w << "movpro.BDCODPROD";
  else
    w << "NULL";
  w << " FROM (" << wSel << ") sel INNER JOIN " << t.Lan
    << " lan ON (lan.BDCODEMP = sel.BDCODEMP AND lan.BDCHAVE = sel.BDCHAVE) INNER JOIN " << t.Itens
    << " itens ON (itens.BDCODEMP = lan.BDCODEMP AND itens.BDCHAVE = lan.BDCHAVE)";
  if (wC190) {
    if (wTipCalc >= 4)
      w << " LEFT OUTER JOIN ";
    else
      w << " INNER JOIN ";
    w << t.C190
      << " c190 ON (c190.BDCODEMP = itens.BDCODEMP AND c190.BDCHAVE = itens.BDCHAVE AND c190.BDORDEM = itens.BDORDEM)";
  }
  w << " LEFT OUTER JOIN (SELECT x.BDCODEMP, x.BDCHAVE, x.BDORDEMOBS, x.BDCODOBS, o.BDCODEXP FROM"
       " TMP_OKA_EMP_TX195_TEMP x LEFT OUTER JOIN OKA_BASE_TOBSERVACAO o ON (o.BDCODOBS = x.BDCODOBS)"
       " WHERE x.BDCODEMP = "
    << FCodEmp << GetWhereChaveBetween("x", "BDCHAVE") << " AND x.BDCODTIPO = " << FTipoLancamento
    << " AND x.BDMOVIMENTO = " << t.Mov << ") x195 ON (x195.BDCODEMP = lan.BDCODEMP AND x195.BDCHAVE = lan.BDCHAVE AND ";
  if (wGeraObs)
    w << "x195.BDCODEXP = 'CT'||itens.BDPREFIXONAT)";
  else
    w << "x195.BDCODOBS = " << GetObservacao195("itens") << ")";
  if (wTipCalc == 2)
    w << " LEFT OUTER JOIN " << t.ImpRet
      << " impret ON (impret.BDCODEMP = itens.BDCODEMP AND impret.BDCHAVE = itens.BDCHAVE AND impret.BDORDEM = "
         "itens.BDORDEM)";
  if (prPassoProduto) {
    const bool wEsquerda = EhCATSP() && wTipCalc == 4 && !wCST;
    if (wEsquerda)
      w << " LEFT OUTER JOIN ";
    else
      w << " INNER JOIN ";
    w << "(SELECT p.BDCODEMP, p.BDCHAVE, p.BDORDEM";
    if (wGravaProd) {
      w << ", ";
      wProdAgregado(w);
      w << " AS BDCODPROD";
    }
    if (wAliqAcao) w << ", p.BDALIQICMS";
    if (wGravaProd) {
      w << ", ROW_NUMBER() OVER (PARTITION BY p.BDCODEMP, p.BDCHAVE, p.BDORDEM";
      if (wAliqAcao) w << ", p.BDALIQICMS";
      w << " ORDER BY ";
      wProdAgregado(w);
      w << ") AS BDPRIMEIROPROD";
    }
    w << ", SUM(COALESCE(p.bdVLRITEM,0)) AS bdVLRITEM, SUM(COALESCE(p.bdVLRSEGURO,0)) AS bdVLRSEGURO"
         ", SUM(COALESCE(p.bdVLRFRETE,0)) AS bdVLRFRETE, SUM(COALESCE(p.bdVLRDESC,0)) AS bdVLRDESC"
         ", SUM(COALESCE(p.bdVLRABATNT,0)) AS bdVLRABATNT, SUM(COALESCE(p.bdVLRFCPSTRET,0)) AS bdVLRFCPSTRET"
         ", SUM(COALESCE(p.BDFCPRETIDO,0)) AS BDFCPRETIDO, SUM(COALESCE(p.bdVLRDESPACESSORIA,0)) AS bdVLRDESPACESSORIA"
         ", SUM(COALESCE(p.bdBCICMS,0)) AS bdBCICMS, SUM(COALESCE(p.bdVLRST,0)) AS bdVLRST"
         ", SUM(COALESCE(p.bdVLRIPI,0)) AS bdVLRIPI, SUM(COALESCE(p.bdVLRICMSSTRET,0)) AS bdVLRICMSSTRET"
         ", SUM(COALESCE(p.bdVLRICMS,0)) AS bdVLRICMS, SUM(COALESCE(p.bdVLRSTSUBSTITUIDO,0)) AS bdVLRSTSUBSTITUIDO"
         ", SUM(COALESCE(p.bdQTDITEM,0)) AS BDQTDITEM, SUM(COALESCE(p.BDVLRICMSMONODIF,0)) AS BDVLRICMSMONODIF"
         ", SUM(COALESCE(p.BDVLRICMSMONORETANT,0)) AS BDVLRICMSMONORETANT"
         ", SUM(COALESCE(p.BDVLRCREDPRESUMIDO,0)) AS BDVLRCREDPRESUMIDO, SUM(COALESCE(p.BDBCST,0)) AS BDBCST"
         ", SUM(COALESCE(p.BDVLRICMSSTDESON,0)) AS BDVLRICMSSTDESON"
         ", MAX(COALESCE((SELECT CAST(SUM(ins.BDQTDCONSUMO * vi.BDVALORUNI) AS NUMERIC(15,3)) FROM TCADPRO_INSUMOS ins"
         " INNER JOIN TCADPRO_VINC vi ON (vi.BDCODEMP = ins.BDCODEMP AND vi.BDCODPROD = ins.BDCODINSUMO)"
         " WHERE ins.BDCODEMP = p.BDCODEMP AND ins.BDCODPROD = p.BDCODPROD AND ins.BDQTDCONSUMO > 0), 0))"
         " AS BDVALOR_INSUMO FROM ";
    if (wProdutoSoComVariasAliquotas)
      w << "(SELECT q.*, CASE WHEN (SELECT COUNT(DISTINCT r.BDALIQICMS) FROM " << t.Pro
        << " r WHERE r.BDCODEMP = q.BDCODEMP AND r.BDCHAVE = q.BDCHAVE AND r.BDORDEM = q.BDORDEM) > 1 THEN"
           " q.BDCODPROD END AS BDCODPRODGRUPO FROM "
        << t.Pro << " q WHERE q.BDCODEMP = " << FCodEmp << GetWhereChaveBetween("q", "BDCHAVE") << ")";
    else
      w << t.Pro;
    w << " p LEFT OUTER JOIN TCADPRO_VINC CADPRO_V ON (CADPRO_V.BDCODEMP = p.BDCODEMP AND CADPRO_V.BDCODPROD = "
         "p.BDCODPROD) WHERE p.BDCODEMP = "
      << FCodEmp << GetWhereChaveBetween("p", "BDCHAVE");
    if (wMotDes > 0) w << " AND p.BDMOTDESONERACAO = " << wMotDes;
    if (wCST) w << GetSQLCSTFiltroF11("p", "and");
    if (wProd) w << GetSQLPRODFiltroF11("p", "and");
    if (wNCM) w << GetSQLNCMFiltroF11("CADPRO_V", "and");
    w << " GROUP BY p.BDCODEMP, p.BDCHAVE, p.BDORDEM";
    if (wGravaProd) {
      w << ", ";
      wProdAgregado(w);
    }
    if (wAliqAcao) w << ", p.BDALIQICMS";
    w << ") movpro ON (movpro.BDCODEMP = itens.BDCODEMP AND movpro.BDCHAVE = itens.BDCHAVE AND movpro.BDORDEM = "
         "itens.BDORDEM)";
  } else {
    w << " LEFT OUTER JOIN " << t.Pro
      << " movpro ON (movpro.BDCODEMP = itens.BDCODEMP AND movpro.BDCHAVE = itens.BDCHAVE AND movpro.BDORDEM = "
         "itens.BDORDEM)";
  }
  const bool wAntDif = FlagAcao(a, "BDSUMANTICMS") || FlagAcao(a, "BDDECANTICMS") || FlagAcao(a, "BDSUMDIFALIQ") ||
                       FlagAcao(a, "BDDECDIFALIQ");
  if (wAntDif && prPassoProduto) {
    w << " LEFT OUTER JOIN (SELECT it.BDCODEMP, it.BDCHAVE, it.BDORDEM";
    if (t.Saida)
      w << ", COALESCE((SELECT SUM(d.BDVLRDIFENTALIQ) FROM OKA_EMP_TMOVSAIDIFALIQ d WHERE d.BDCODEMP = it.BDCODEMP AND"
           " d.BDCHAVE = it.BDCHAVE AND d.BDORDEM = it.BDORDEM), 0) + COALESCE((SELECT SUM(d.BDIMPRECOLHER) FROM"
           " OKA_EMP_TMOVSAIDIFPR d WHERE d.BDCODEMP = it.BDCODEMP AND d.BDCHAVE = it.BDCHAVE AND d.BDORDEM ="
           " it.BDORDEM), 0) AS BDVLRDIFALIQ, 0 AS BDVLRANTECIPACACO";
    else
      w << ", COALESCE((SELECT SUM(d.BDVLRDIFENTALIQ) FROM OKA_EMP_TMOVENTDIFALIQ d WHERE d.BDCODEMP = it.BDCODEMP AND"
           " d.BDCHAVE = it.BDCHAVE AND d.BDORDEM = it.BDORDEM), 0) + COALESCE((SELECT SUM(d.BDIMPRECOLHER) FROM"
           " OKA_EMP_TMOVENTDIFPR d WHERE d.BDCODEMP = it.BDCODEMP AND d.BDCHAVE = it.BDCHAVE AND d.BDORDEM ="
           " it.BDORDEM), 0) AS BDVLRDIFALIQ"
           ", COALESCE((SELECT SUM(d.BDIMPRECOLHER) FROM OKA_EMP_TMOVENTANTIMP d WHERE d.BDCODEMP = it.BDCODEMP AND"
           " d.BDCHAVE = it.BDCHAVE AND d.BDORDEM = it.BDORDEM), 0) + COALESCE((SELECT SUM(d.BDVLRANT) FROM"
           " OKA_EMP_TMOVENTANTPR d WHERE d.BDCODEMP = it.BDCODEMP AND d.BDCHAVE = it.BDCHAVE AND d.BDORDEM ="
           " it.BDORDEM), 0) AS BDVLRANTECIPACACO";
    w << " FROM " << t.Itens << " it WHERE it.BDCODEMP = " << FCodEmp << GetWhereChaveBetween("it", "BDCHAVE")
      << ") ANT_DIFALIQ ON (ANT_DIFALIQ.BDCODEMP = itens.BDCODEMP AND ANT_DIFALIQ.BDCHAVE = itens.BDCHAVE AND"
         " ANT_DIFALIQ.BDORDEM = itens.BDORDEM";
    if (wGravaProd) w << " AND movpro.BDPRIMEIROPROD = 1";
    w << ")";
  }
  std::vector<TTextoSQL> wWhere;
  GetWhereC195(wWhere);
  w << " " << Junta(wWhere);
  if (wCFOP) w << GetSQLCFOPFiltroF11("itens", "and");
  if (!prPassoProduto) {
    w << " AND movpro.bdCODEMP IS NULL";
    if (wCST) w << GetSQLCSTFiltroF11(wC190 ? "c190" : "itens", "and");
  }
  w << " AND x195.bdORDEMOBS IS NOT NULL";
  if (wAliq > Currency()) {
    if (prPassoProduto)
      w << " AND movpro.BDALIQICMS = " << wAliq;
    else if (wC190)
      w << " AND c190.BDALIQICMS = " << wAliq;
    else
      w << " AND itens.BDALIQICMS = " << wAliq;
  }
  if (wTipCalc >= 4)
    w << " AND COALESCE(itens.BDVLRIPI, 0) = 0 AND NOT EXISTS(SELECT 1 FROM TMP_OKA_EMP_TX197_TEMP y"
         " WHERE y.BDMODELO = lan.BDMODELO AND y.BDCODEMP = lan.BDCODEMP AND y.BDCHAVE = lan.BDCHAVE"
         " AND y.BDORDEMOBS = x195.BDORDEMOBS AND y.BDCODAJU = "
      << wCodAju << ")";
  if (wTer) w << GetSQLTERFiltroF11("lan", "and");
  w << " GROUP BY lan.BDMODELO, lan.BDCODEMP, lan.BDCHAVE, x195.BDORDEMOBS";
  if (wGravaProd) w << ", movpro.BDCODPROD";
  if (wAliqAcao) w << ", movpro.BDALIQICMS";
  if (wCompl == "itens.bdPREFIXONAT") w << ", itens.bdPREFIXONAT";
  w << " HAVING (" << wColBase << " > 0 OR " << wFinal << " > 0)";
  FListaSqlTroca.push_back(w.Texto());
}

// ---- moves ------------------------------------------------------------------------------------------

void TOKA_BASE_TPLANOACOESCATPadrao::MoveGrupo(int prGrupo) {
  const TGrupoSped g = static_cast<TGrupoSped>(prGrupo);
  const TTabelasRun t = Tabelas(FTipoTrocaLancTroca == tltSaidas);
  const int wEmp = EmpresaDaLinha();
  const TTextoSQL wModelos = ModelosGrupo(g);
  const TTextoSQL& wObs = g == gsD ? t.D195 : t.C195;
  const TTextoSQL& wAju = g == gsD ? t.D197 : t.C197;
  // Observations: the orders are left to the table's trigger, which numbers the new rows of an entry
  // one after another above the highest it has.
  TTextoSQL o("INSERT INTO ");
  o << wObs << " (bdCODEMP, bdCHAVE, bdCODOBS, bdDESCCOMPL, bdCODTIPO";
  if (g == gsC5) o << ", BDTIPOOPERACAO";
  o << ") SELECT x.bdCODEMP, x.bdCHAVE, x.bdCODOBS, x.bdDESCCOMPL, x.bdCODTIPO";
  if (g == gsC5) o << ", 'C595'";
  o << " FROM TMP_OKA_EMP_TX195_TEMP x WHERE x.bdMOVIMENTO = " << t.Mov << " AND x.bdCODEMP = " << wEmp
    << " AND x.bdMODELO IN (" << wModelos << ") AND EXISTS(SELECT 1 FROM TMP_OKA_EMP_TX197_TEMP y"
    << " WHERE y.bdMOVIMENTO = x.bdMOVIMENTO AND y.bdMODELO = x.bdMODELO AND y.bdCODEMP = x.bdCODEMP"
       " AND y.bdCHAVE = x.bdCHAVE AND y.bdORDEMOBS = x.bdORDEMOBS)"
       " ORDER BY x.bdCODEMP, x.bdCHAVE, x.bdORDEMOBS";
  FListaSqlTroca.push_back(o.Texto());

  // Adjustments: one statement per pass; the other-obligation orders come from the trigger.
  enum TPasso { psUnico, psSemProduto, psPorProduto };
  std::vector<TPasso> wPassos;
  Acoes()->First();
  const bool wChecked = Acoes()->Active() && !Acoes()->IsEmpty() && GetAJUSTEPRODUTOChecked();
  if (EhAjuste() || (EhSEFSC() && !wChecked))
    wPassos = {psSemProduto, psPorProduto};
  else
    wPassos = {psUnico};
  for (TPasso p : wPassos) {
    const bool wComProduto = p == psPorProduto || (p == psUnico && wChecked);
    TTextoSQL s("INSERT INTO ");
    s << wAju
      << " (bdCODEMP, bdCHAVE, bdORDEMOBS, bdCODAJU, bdDESCCOMPL, bdCODPROD, BDALIQICMS, bdORDEMITEM1400, bdBICMS,"
         " bdVLRICMS, bdOUTVLR) SELECT y.bdCODEMP, y.bdCHAVE, o.bdORDEMOBS, y.bdCODAJU, y.bdDESCCOMPL, ";
    if (wComProduto)
      s << "y.bdCODPROD";
    else
      s << "CAST(NULL AS INTEGER)";
    if (EhCATSP())
      s << ", MAX(y.BDALIQICMS)";
    else
      s << ", y.BDALIQICMS";
    s << ", y.bdORDEMITEM1400, SUM(y.bdBICMS), SUM(y.bdVLRICMS), SUM(y.bdOUTVLR)"
         " FROM TMP_OKA_EMP_TX197_TEMP y INNER JOIN TMP_OKA_EMP_TX195_TEMP x ON (x.bdCODEMP = y.bdCODEMP AND"
         " x.bdCHAVE = y.bdCHAVE AND x.bdORDEMOBS = y.bdORDEMOBS AND x.bdMOVIMENTO = y.bdMOVIMENTO) INNER JOIN "
      << wObs
      << " o ON (o.bdCODEMP = y.bdCODEMP AND o.bdCHAVE = y.bdCHAVE AND o.bdCODOBS = x.bdCODOBS AND o.bdCODTIPO = "
      << FTipoLancamento << ") WHERE y.bdMOVIMENTO = " << t.Mov << " AND y.bdCODEMP = " << wEmp
      << " AND y.bdMODELO IN (" << wModelos << ")";
    if (EhAjuste()) {
      if (p == psPorProduto)
        s << " AND y.bdCODPROD IS NOT NULL";
      else
        s << " AND y.bdCODPROD IS NULL";
    } else if (p != psUnico) {
      s << " AND (SELECT COUNT(DISTINCT z.BDALIQICMS) FROM TMP_OKA_EMP_TX197_TEMP z WHERE z.bdCODEMP = y.bdCODEMP AND"
           " z.bdCHAVE = y.bdCHAVE AND z.bdORDEMOBS = y.bdORDEMOBS AND z.bdMOVIMENTO = y.bdMOVIMENTO) ";
      if (p == psPorProduto)
        s << "> 1";
      else
        s << "<= 1";
    }
    s << " GROUP BY y.bdCODEMP, y.bdCHAVE, o.bdORDEMOBS, y.bdCODAJU, y.bdDESCCOMPL, y.bdORDEMITEM1400";
    if (wComProduto) s << ", y.bdCODPROD";
    if (!EhCATSP()) s << ", y.BDALIQICMS";
    s << " ORDER BY 1, 2, 3, 4";
    FListaSqlTroca.push_back(s.Texto());
  }
}

void TOKA_BASE_TPLANOACOESCATPadrao::GetInsertsTabelasFisicas() {
  if (EhC177()) {
    const TTabelasRun t = Tabelas(FTipoTrocaLancTroca == tltSaidas);
    TTextoSQL w("MERGE INTO ");
    w << t.C177
      << " c USING (SELECT x.BDCODEMP, x.BDCHAVE, x.BDORDEM, x.BDORDEMPRO, x.BDCODINFAD, x.BDOPEINCENTIVADA,"
         " x.BDINCENTIVOTRANSP, x.BDOPEDIFIMPORTACAO, x.BDPERCREDPRESUMIDO FROM TMP_OKA_EMP_TC177_TEMP x"
         " WHERE x.BDMOVIMENTO = "
      << t.Mov << " AND x.BDCODEMP = " << EmpresaDaLinha()
      << ") x ON (c.BDCODEMP = x.BDCODEMP AND c.BDCHAVE = x.BDCHAVE AND c.BDORDEM = x.BDORDEM AND c.BDORDEMPRO ="
         " x.BDORDEMPRO) WHEN MATCHED THEN UPDATE SET c.BDCODINFAD = x.BDCODINFAD, c.BDOPEINCENTIVADA ="
         " x.BDOPEINCENTIVADA, c.BDINCENTIVOTRANSP = x.BDINCENTIVOTRANSP, c.BDPERCREDPRESUMIDO = x.BDPERCREDPRESUMIDO, ";
    if (t.Saida)
      w << "c.BDSAIINCENTIVADAPORIMP";
    else
      w << "c.BDOPEDIFIMPORTACAO";
    w << " = x.BDOPEDIFIMPORTACAO, c.BDCODTIPO = " << FTipoLancamento
      << " WHEN NOT MATCHED THEN INSERT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDCODINFAD, BDOPEINCENTIVADA,"
         " BDINCENTIVOTRANSP, BDPERCREDPRESUMIDO, ";
    if (t.Saida)
      w << "BDSAIINCENTIVADAPORIMP";
    else
      w << "BDOPEDIFIMPORTACAO";
    w << ", BDCODTIPO) VALUES (x.BDCODEMP, x.BDCHAVE, x.BDORDEM, x.BDORDEMPRO, x.BDCODINFAD, x.BDOPEINCENTIVADA,"
         " x.BDINCENTIVOTRANSP, x.BDPERCREDPRESUMIDO, x.BDOPEDIFIMPORTACAO, "
      << FTipoLancamento << ")";
    FListaSqlTroca.push_back(w.Texto());
    return;
  }
  MoveGrupo(gsC);
  MoveGrupo(gsD);
  MoveGrupo(gsC5);
}

// ---- C177 ---------------------------------------------------------------------------------------------

void TOKA_BASE_TPLANOACOESCATPadrao::CarregaInfAd56() {
  if (!FInfAd56Ordem.empty()) return;
  TSQLMGR* m = getSQLMgr_do_Pool();
  struct TDevolve {
    TSQLMGR*& M;
    ~TDevolve() { devolveSQLMgr_Pool(M); }
  } wDevolve{m};
  m->CommandText("SELECT BDORDEM56, BDCODINFAD56, BDDESCRICAO FROM OKA_BASE_TTABINFAD56", eaOpen);
  for (m->First(); !m->Eof(); m->Next()) {
    FInfAd56Ordem.push_back(m->FieldByName("BDORDEM56").AsInteger());
    FInfAd56Codigo.push_back(Trim(m->FieldByName("BDCODINFAD56").AsString()));
    FInfAd56Descricao.push_back(m->FieldByName("BDDESCRICAO").AsString());
  }
  // An empty table is read once too.
  if (FInfAd56Ordem.empty()) {
    FInfAd56Ordem.push_back(0);
    FInfAd56Codigo.emplace_back();
    FInfAd56Descricao.emplace_back();
  }
}

void TOKA_BASE_TPLANOACOESCATPadrao::SetInsertSpedAcaoMovC177() {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const TTabelasRun t = Tabelas(FTipoTrocaLancTroca == tltSaidas);
  // The additional-information code of the action (its first four characters choose the register).
  CarregaInfAd56();
  const int wGiaf = CampoAcao(a, "BDCODITEMGIAF");
  std::string wCodigo;
  for (size_t i = 0; i < FInfAd56Ordem.size(); ++i)
    if (FInfAd56Ordem[i] == wGiaf && wGiaf > 0) wCodigo = FInfAd56Codigo[i];

  std::vector<TTextoSQL> wWhere;
  GetWhereC177(wWhere);
  TTextoSQL d("DELETE FROM ");
  d << t.C177 << " lan " << Junta(wWhere);
  AdicionaUnico(d.Texto());

  const int wEmp = EmpresaDaLinha();
  const int wRef = TDAOFactory::CampoInteiro(FDAOSqlLancamentos, "BDREFLAN");
  if (!GetValoresConfSped(wCodigo, wEmp, t.Saida ? 1 : 0, wRef)) return;

  const bool wPE03 = wCodigo.rfind("PE03", 0) == 0;
  TTextoSQL wFlag;
  if (!wPE03) {
    wFlag << "'FALSE'";
  } else if (t.Saida) {
    wFlag << "TRIM(IIF((SUBSTRING(ICMS.BDCSTICMS FROM 1 FOR 1) <> '0') AND (SUBSTRING(CAST(ITENS.BDCODNAT AS VARCHAR(12))"
             " FROM 1 FOR 1) = '5'), ";
    wFlag.Literal(TextoFlagPlanoCAT(FlagAcao(a, "BDSAIINCENTIVADAPORIMP"))) << ", 'FALSE'))";
  } else {
    wFlag << "TRIM(IIF(SUBSTRING(CAST(ITENS.BDCODNAT AS VARCHAR(12)) FROM 1 FOR 1) = '3' AND (ICMS.BDCSTICMS IN ('151',"
             " '190')), ";
    wFlag.Literal(TextoFlagPlanoCAT(FlagAcao(a, "BDOPEDIFIMPORTACAO"))) << ", 'FALSE'))";
  }
  TTextoSQL wLinha = FWhereSql;
  wLinha.Troca("where ", "and ").Troca("lanfil.", "lan.");
  TTextoSQL w(
      "INSERT INTO TMP_OKA_EMP_TC177_TEMP (bdCODEMP,bdCHAVE,BDORDEM,BDORDEMPRO,bdMOVIMENTO,bdMODELO,BDCODINFAD,"
      "BDOPEINCENTIVADA,BDINCENTIVOTRANSP,BDOPEDIFIMPORTACAO,BDPERCREDPRESUMIDO) SELECT DISTINCT pro.BDCODEMP, "
      "pro.BDCHAVE, pro.BDORDEM, pro.BDORDEMPRO, ");
  w << t.Mov << ", lan.BDMODELO, " << wGiaf << ", 'TRUE', ";
  w.Literal(TextoFlagPlanoCAT(FlagAcao(a, "BDINCENTIVOTRANSP"))) << ", " << wFlag << ", " << FPercentual << " FROM "
                                                                 << t.Lan << " lan INNER JOIN " << t.Itens
                                                                 << " ITENS ON (ITENS.BDCODEMP = lan.BDCODEMP AND "
                                                                    "ITENS.BDCHAVE = lan.BDCHAVE) INNER JOIN "
                                                                 << t.Pro
                                                                 << " pro ON (pro.BDCODEMP = ITENS.BDCODEMP AND "
                                                                    "pro.BDCHAVE = ITENS.BDCHAVE AND pro.BDORDEM = "
                                                                    "ITENS.BDORDEM)";
  const int wNCM = CampoAcao(a, "BDCODNCM"), wTipi = CampoAcao(a, "BDCODTIPI");
  if (wNCM > 0 || wTipi > 0)
    w << " INNER JOIN TCADPRO_VINC VINC ON (VINC.BDCODEMP = pro.BDCODEMP AND VINC.BDCODPROD = pro.BDCODPROD)";
  w << " LEFT OUTER JOIN OKA_BASE_TTABCSTICMS ICMS ON (ICMS.BDCODCSTICMS = pro.BDCODCSTICMS)"
       " WHERE lan.bdCODEMP = "
    << wEmp << GetWhereChaveBetween("lan", "BDCHAVE") << " " << wLinha;
  if (const int m = CampoAcao(a, "BDMODELO"); m > 0) w << " AND lan.bdMODELO IN (" << m << ")";
  if (const int x = CampoAcao(a, "BDCODTER"); x > 0) w << " AND LAN.BDCODTER = " << x;
  std::vector<TTextoSQL> wExiste;
  GetWhereC195(wExiste);
  TTextoSQL wE = Junta(wExiste);
  wE.Troca("WHERE EXISTS(", "AND EXISTS(");
  w << " " << wE;
  if (CampoAcao(a, "bdQTDEVINCCFOP") > 0) w << GetSQLCFOPFiltroF11("ITENS", "and");
  if (CampoAcao(a, "bdQTDEVINCCST") > 0) w << GetSQLCSTFiltroF11("pro", "and");
  if (CampoAcao(a, "bdQTDEVINCPROD") > 0) w << GetSQLPRODFiltroF11("pro", "and");
  if (const int x = CampoAcao(a, "BDCODPROD"); x > 0) w << " AND pro.BDCODPROD = " << x;
  if (const Currency x = MoedaAcao(a, "BDALIQICMS"); x > Currency()) w << " AND pro.BDALIQICMS = " << x;
  if (wNCM > 0) w << " AND VINC.BDNCMPROD = " << wNCM;
  if (wTipi > 0) w << " AND VINC.BDCODTIPI = " << wTipi;
  // The first matching action of a product line wins.
  w << " AND NOT EXISTS(SELECT 1 FROM TMP_OKA_EMP_TC177_TEMP y WHERE y.bdCODEMP = pro.BDCODEMP AND y.bdCHAVE ="
       " pro.BDCHAVE AND y.BDORDEM = pro.BDORDEM AND y.BDORDEMPRO = pro.BDORDEMPRO AND y.bdMOVIMENTO = "
    << t.Mov << ")";
  FListaSqlTroca.push_back(w.Texto());
}

}  // namespace escrita
