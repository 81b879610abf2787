// The engine of the state adjustment-code plans: matching of a plan's actions against a fiscal
// line, and the SQL conditions of the statements a run generates for the current action. Both
// state one rule: the link conditions select exactly the lines the matching accepts.

#include "entries/headers/NaturezaOperacao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "plans/state/uOKA_BASE_TPLANOACOESCATPadrao.h"

namespace escrita {

namespace uOKA_BASE_TPLANOACOESCATPadraoMatch_ {

int InteiroCampoCAT(TField* f) { return f && !f->IsNull() ? f->AsInteger() : 0; }

}  // namespace uOKA_BASE_TPLANOACOESCATPadraoMatch_
using namespace uOKA_BASE_TPLANOACOESCATPadraoMatch_;

int TOKA_BASE_TPLANOACOESCATPadrao::GetChaveAcoes(TParametroFiltroTrocaCAT& p, bool prPrimeiraChave) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = FDAOAcoesExistentes;
  if (!a || !a->Active() || a->IsEmpty()) {
    FCalculaSubAjuste = false;
    return 0;
  }
  TOKA_BASE_TVINCPLANOCATPadrao* v = a->DAOVinc();
  if (!FRef) {
    FRef = std::make_unique<TReferencias>();
    TReferencias& r = *FRef;
    r.CODPLACATAcao = a->Coluna(FFieldCodPlaCat);
    r.ChaveAcao = a->Coluna("BDCHAVE");
    r.MODELOAcao = a->Coluna("BDMODELO");
    r.TERPJPF = a->Coluna("BDTERPJPF");
    r.CODUFEMP = a->Coluna("BDCODUFEMP");
    r.ESPECIE = a->Coluna("BDESPECIE");
    r.SERIE = a->Coluna("BDSERIE");
    r.CODUFMOV = a->Coluna("BDCODUFMOV");
    r.MOVIMENTO = a->Coluna("BDMOVIMENTO");
    r.CODMOTDES = a->Coluna("BDCODMOTDES");
    r.ALIQICMS = a->Coluna("BDALIQICMS");
    r.CodProdAcao = a->Coluna("BDCODPROD");
    r.CODNCM = a->Coluna("BDCODNCM");
    r.CodTIPI = a->Coluna("BDCODTIPI");
    r.SUBCODAJUC197 = a->Coluna("BDSUBCODAJUC197");
    if (v && v->Active()) {
      r.CODPLACATVinc = v->FindField(FFieldCodPlaCat);
      r.ChaveVinc = v->FindField("BDCHAVE");
      r.CodCST = v->FindField("BDCODCST");
      r.CodNat = v->FindField("BDCODNAT");
      r.CodProd = v->FindField("BDCODPROD");
      r.NCMProd = v->FindField("BDNCMPROD");
      r.FiltraCODCST = v->FindField("BDFILTRACODCST");
      r.FiltraCODNAT = v->FindField("BDFILTRACODNAT");
      r.FiltraCODPROD = v->FindField("BDFILTRACODPROD");
      r.FiltraNCMPROD = v->FindField("BDFILTRACODNCM");
      r.FiltraCODTER = v->FindField("BDFILTRACODTER");
      r.CodTer = v->FindField("BDCODTER");
      r.CodTerDoVinculo = r.CodTer != nullptr;
    }
    if (!r.CodTer) r.CodTer = a->Coluna("BDCODTER");
  }
  TReferencias& r = *FRef;

  if (prPrimeiraChave) {
    a->First();
    FCalculaSubAjuste = false;
  } else {
    if (!FCalculaSubAjuste && InteiroCampoCAT(r.SUBCODAJUC197) > 0 && !a->Eof()) {
      FCalculaSubAjuste = true;
      return InteiroCampoCAT(r.ChaveAcao);
    }
    FCalculaSubAjuste = false;
    a->Next();
  }

  // The nature of the line: the registry's first nature of its classification (by code when no
  // classification is given); none found: no nature link matches.
  int wCFOP = -1;
  if (!Trim(p.sCLASSNAT).empty()) {
    if (!FDAONatOpe) FDAONatOpe = TNaturezaOperacaoMGR::CreateMGR(nullptr, false);
    TTextoSQL w("SELECT FIRST 1 BDCODNAT FROM OKA_BASE_TNATOP WHERE BDCLASSIFICACAO = ");
    w.Literal(Trim(p.sCLASSNAT)) << " ORDER BY BDCODNAT";
    FDAONatOpe->CommandText(w.Texto());
    if (!FDAONatOpe->IsEmpty()) wCFOP = FDAONatOpe->FieldByName("BDCODNAT").AsInteger();
  } else if (p.iCODNAT > 0) {
    wCFOP = p.iCODNAT;
  }

  const bool wAjuste = EhAjuste();
  while (!a->Eof()) {
    const int wPlano = InteiroCampoCAT(r.CODPLACATAcao), wChave = InteiroCampoCAT(r.ChaveAcao);
    bool fNat = true, fCST = true, fProd = true, fNCM = true, fTer = true;
    if (v && r.ChaveVinc && r.CODPLACATVinc &&
        v->SearchKeyPos(FFieldCodPlaCat + ";BDCHAVE;BDORDEM", {Variant(wPlano), Variant(wChave)})) {
      auto Flag = [](TField* f) { return f && FlagPlanoCAT(f->AsString()); };
      fNat = !Flag(r.FiltraCODNAT);
      fCST = !Flag(r.FiltraCODCST);
      if (r.CodProd) fProd = !Flag(r.FiltraCODPROD);
      if (r.NCMProd) fNCM = !Flag(r.FiltraNCMPROD);
      if (r.CodTerDoVinculo) fTer = !Flag(r.FiltraCODTER);
      while (!v->Eof() && InteiroCampoCAT(r.CODPLACATVinc) == wPlano && InteiroCampoCAT(r.ChaveVinc) == wChave &&
             !(fNat && fCST && fProd && fNCM && fTer)) {
        if (!fNat && InteiroCampoCAT(r.CodNat) > 0 && InteiroCampoCAT(r.CodNat) == wCFOP) fNat = true;
        if (!fTer && r.CodTerDoVinculo && InteiroCampoCAT(r.CodTer) > 0) {
          if (p.iCodTer > 0)
            fTer = InteiroCampoCAT(r.CodTer) == p.iCodTer;
          else if (BuscaParticipante(p))
            fTer = FDaoParticipanteFiltro->FieldByName("BDCODTER").AsInteger() == InteiroCampoCAT(r.CodTer);
        }
        if (!fCST && InteiroCampoCAT(r.CodCST) > 0 && InteiroCampoCAT(r.CodCST) == p.iCODCSTICMSFIL) fCST = true;
        if (!fProd && InteiroCampoCAT(r.CodProd) > 0) {
          if (p.iCODPROD > 0)
            fProd = InteiroCampoCAT(r.CodProd) == p.iCODPROD;
          else if (BuscaProduto(p, true))
            fProd = FDaoProdutoFiltro->FieldByName("BDCODPROD").AsInteger() == InteiroCampoCAT(r.CodProd);
        }
        if (!fNCM && InteiroCampoCAT(r.NCMProd) > 0 && p.iNCMPROD > 0 && InteiroCampoCAT(r.NCMProd) == p.iNCMPROD) fNCM = true;
        v->Next();
      }
    }
    bool ok = fNat && fCST && fProd && fNCM && fTer;
    auto TestaInt = [&ok](TField* f, int prValor) {
      if (ok && f && InteiroCampoCAT(f) > 0) ok = InteiroCampoCAT(f) == prValor;
    };
    auto TestaTexto = [&ok](TField* f, const std::string& prValor) {
      if (ok && f && !f->AsString().empty()) ok = f->AsString() == prValor;
    };
    TestaInt(r.TERPJPF, p.iTipoPart);
    TestaInt(r.MOVIMENTO, p.iTIPOLAN);
    TestaInt(r.CODUFEMP, p.iCODUFEMP);
    TestaTexto(r.ESPECIE, p.sESPECIE);
    TestaTexto(r.SERIE, p.sSERIE);
    TestaInt(r.CODUFMOV, p.iCODUFMOV);
    TestaInt(r.CODMOTDES, p.iCODMOTDES);
    TestaInt(r.MODELOAcao, p.iMODELO);
    if (ok && r.ALIQICMS && r.ALIQICMS->AsCurrency() > Currency()) ok = r.ALIQICMS->AsCurrency() == p.cALIQICMS;
    if (ok && r.CodProdAcao && InteiroCampoCAT(r.CodProdAcao) > 0) {
      if (p.iCODPROD > 0)
        ok = InteiroCampoCAT(r.CodProdAcao) == p.iCODPROD;
      else if (BuscaProduto(p, true))
        ok = FDaoProdutoFiltro->FieldByName("BDCODPROD").AsInteger() == InteiroCampoCAT(r.CodProdAcao);
    }
    TestaInt(r.CODNCM, p.iNCM);
    TestaInt(r.CodTIPI, p.iCodTipi);
    if (!wAjuste && !r.CodTerDoVinculo) TestaInt(r.CodTer, p.iCodTer);
    if (ok) return wChave;
    FCalculaSubAjuste = false;
    a->Next();
  }
  FCalculaSubAjuste = false;
  return 0;
}

bool TOKA_BASE_TPLANOACOESCATPadrao::BuscaParticipante(TParametroFiltroTrocaCAT& p) {
  CarregaDaoParticipante();
  const std::string wNome = AnsiUpperCase(p.sNomeTer), wCGC = AnsiUpperCase(p.sCGCTer);
  if (!FDaoParticipanteFiltro || wNome.empty() || wCGC.empty()) return false;
  return FDaoParticipanteFiltro->SearchKey("BDCGCTER;BDNOMETER", {Variant(wCGC), Variant(wNome)});
}

bool TOKA_BASE_TPLANOACOESCATPadrao::BuscaProduto(TParametroFiltroTrocaCAT& p, bool prFiltro) {
  CarregaDaoProdutos(prFiltro);
  TSQLMGR* m = prFiltro ? FDaoProdutoFiltro : FDaoProdutoCalculo;
  if (!m) return false;
  const Variant wSaida(AnsiUpperCase(p.sCodSaida)), wEntrada(AnsiUpperCase(p.sCodEntrada)),
      wDesc(AnsiUpperCase(p.sDescProd)), wEan(AnsiUpperCase(p.sCodEan)), wCGC(AnsiUpperCase(p.sCGCTer));
  return m->SearchKey("BDCGCTER;BDCODENTRADA;BDDESCPRODBUSCA", {wCGC, wEntrada, wDesc}) ||
         m->SearchKey("BDCGCTER;BDCODENTRADA;BDCODIGOEAN", {wCGC, wEntrada, wEan}) ||
         m->SearchKey("BDDESCPRODBUSCA;BDCODIGOEAN", {wDesc, wEan}) ||
         m->SearchKey("BDDESCPRODBUSCA;BDCODSAIDA", {wDesc, wSaida}) || m->SearchKey("BDCODSAIDA", {wSaida});
}

// ---- SQL fragments ------------------------------------------------------------------------------

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetSQLConsultaFiltrada() {
  TTextoSQL w(" select lan.*");
  if (FTipoTrocaLancTroca == tltSaidas)
    w << " from OKA_EMP_TMOVSAI lan ";
  else
    w << " from OKA_EMP_TMOVENT lan ";
  w << " left outer join TMP_OKA_EMP_TPLANOTROCATEMP tmp on (tmp.BDCODEMP = lan.BDCODEMP and tmp.BDCHAVE = lan.BDCHAVE)"
       " where lan.BDCODEMP = "
    << FCodEmp << " and tmp.BDCODEMP is not null";
  return w;
}

// The run's where-text with the action's model, closed by " AND " or " WHERE ".
TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::ModeloDoWhere() {
  TTextoSQL w = FWhereSql;
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  TField* m = a->Coluna("BDMODELO");
  if (m && InteiroCampoCAT(m) > 0) {
    if (Trim(w.Texto()).empty())
      w << " WHERE ";
    else
      w << " AND ";
    w << "lanfil.bdMODELO IN (" << InteiroCampoCAT(m) << ") ";
  }
  if (Trim(w.Texto()).empty())
    w << " WHERE ";
  else
    w << " AND ";
  return w;
}

void TOKA_BASE_TPLANOACOESCATPadrao::GetWhereC195(std::vector<TTextoSQL>& prLista) {
  prLista.push_back(TTextoSQL("WHERE EXISTS("));
  prLista.push_back(TTextoSQL("  SELECT FIRST 1 lanfil.* "));
  prLista.push_back(TTextoSQL("  FROM ("));
  prLista.push_back(GetSQLConsultaFiltrada());
  prLista.push_back(TTextoSQL(") lanfil "));
  prLista.push_back(ModeloDoWhere());
  prLista.push_back(TTextoSQL("  lanfil.bdCODEMP = lan.bdCODEMP and "));
  prLista.push_back(TTextoSQL("  lanfil.bdCHAVE  = lan.bdCHAVE "));
  prLista.push_back(TTextoSQL(")"));
}

void TOKA_BASE_TPLANOACOESCATPadrao::GetWhereC177(std::vector<TTextoSQL>& prLista) {
  const bool wSai = FTipoTrocaLancTroca == tltSaidas;
  prLista.push_back(TTextoSQL("WHERE EXISTS("));
  prLista.push_back(TTextoSQL("  SELECT lanfil.* "));
  prLista.push_back(TTextoSQL("  FROM ("));
  prLista.push_back(GetSQLConsultaFiltrada());
  prLista.push_back(TTextoSQL(") lanfil "));
  TTextoSQL j(" INNER JOIN ");
  if (wSai)
    j << "OKA_EMP_TMOVSAIITENS";
  else
    j << "OKA_EMP_TMOVENTITENS";
  j << " ITENS ON (ITENS.BDCODEMP = lanfil.BDCODEMP AND ITENS.BDCHAVE = lanfil.BDCHAVE) INNER JOIN ";
  if (wSai)
    j << "OKA_EMP_TMOVPROSAI";
  else
    j << "OKA_EMP_TMOVPROENT";
  j << " PRO ON (PRO.BDCODEMP = ITENS.BDCODEMP AND PRO.BDCHAVE = ITENS.BDCHAVE AND PRO.BDORDEM = ITENS.BDORDEM)"
       // A line whose product the company's registry lacks is still the action's (its NCM and TIPI
       // conditions, when the action has them, leave it out).
       " LEFT OUTER JOIN TCADPRO_VINC VINC ON (VINC.BDCODEMP = PRO.BDCODEMP AND VINC.BDCODPROD = PRO.BDCODPROD)";
  prLista.push_back(j);
  prLista.push_back(ModeloDoWhere());
  TTextoSQL c("  lanfil.bdCODEMP = lan.bdCODEMP AND lanfil.bdCHAVE = lan.bdCHAVE AND PRO.BDORDEMPRO = LAN.BDORDEMPRO");
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  if (int x = InteiroCampoCAT(a->Coluna("BDCODPROD")); x > 0) c << " AND PRO.BDCODPROD = " << x;
  if (TField* f = a->Coluna("BDALIQICMS"); f && f->AsCurrency() > Currency())
    c << " AND PRO.BDALIQICMS = " << f->AsCurrency();
  if (int x = InteiroCampoCAT(a->Coluna("BDCODNCM")); x > 0) c << " AND VINC.BDNCMPROD = " << x;
  if (int x = InteiroCampoCAT(a->Coluna("BDCODTIPI")); x > 0) c << " AND VINC.BDCODTIPI = " << x;
  prLista.push_back(c);
  prLista.push_back(TTextoSQL(")"));
}

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetWhereChaveBetween(const std::string& prApel,
                                                               const std::string& prCampoChave) {
  TTextoSQL w;
  if (FChaveMin <= 0 || FChaveMax <= 0) return w;
  w << " and (";
  if (!prApel.empty()) w.Identificador(prApel + "." + prCampoChave);
  else w.Identificador(prCampoChave);
  w << " between " << FChaveMin << " and " << FChaveMax << ") ";
  return w;
}

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::FiltroF11(const char* prColuna, const std::string& prApelido,
                                                    const std::string& prAnd, TTextoSQL::TTrecho prSelect,
                                                    TTextoSQL::TTrecho prJuncao) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  const int wPlano = a->GetCODPLACAT(), wChave = a->GetCHAVE();
  TTextoSQL w(" ");
  if (SameText(Trim(prAnd), "where")) w << "where";
  else if (SameText(Trim(prAnd), "or")) w << "or";
  else w << "and";
  w << " ";
  w.Identificador(prApelido + "." + prColuna) << " IN (" << prSelect;
  w.Identificador(FTabelaAcoesVinc) << " n" << prJuncao;
  w << " WHERE n.";
  w.Identificador(FFieldCodPlaCat) << " = " << wPlano << " AND n.BDCHAVE = " << wChave << ")";
  return w;
}

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetSQLCFOPFiltroF11(const std::string& prApelido, const std::string& prAnd) {
  return FiltroF11("bdCODNAT", prApelido, prAnd, "SELECT nat.bdCODNAT FROM ",
                   " INNER JOIN OKA_BASE_TNATOP nat ON (nat.bdCODNAT = n.bdCODNAT)");
}
TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetSQLCSTFiltroF11(const std::string& prApelido, const std::string& prAnd) {
  return FiltroF11("bdCODCSTICMS", prApelido, prAnd, "SELECT cst.bdCODCSTICMS FROM ",
                   " INNER JOIN OKA_BASE_TTABCSTICMS cst ON (cst.bdCODCSTICMS = n.bdCODCST)");
}
TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetSQLNCMFiltroF11(const std::string& prApelido, const std::string& prAnd) {
  return FiltroF11("BDNCMPROD", prApelido, prAnd, "SELECT ncm.BDNCMPROD FROM ",
                   " INNER JOIN TNCM ncm ON (ncm.BDNCMPROD = n.BDNCMPROD)");
}
TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetSQLPRODFiltroF11(const std::string& prApelido, const std::string& prAnd) {
  return FiltroF11("BDCODPROD", prApelido, prAnd, "SELECT n.BDCODPROD FROM ", "");
}
TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetSQLTERFiltroF11(const std::string& prApelido, const std::string& prAnd) {
  return FiltroF11("BDCODTER", prApelido, prAnd, "SELECT n.BDCODTER FROM ", "");
}

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetObservacao195(const std::string& prApel) {
  TOKA_BASE_TPLANOACOESCATPadrao* a = Acoes();
  TTextoSQL w;
  if (TField* f = a->Coluna("BDGERAROBSERVACAO"); f && FlagPlanoCAT(f->AsString())) {
    w << "(SELECT FIRST 1 o.bdCODOBS FROM OKA_BASE_TOBSERVACAO o WHERE o.bdCODEXP = 'CT'||";
    w.Identificador(prApel + ".bdPREFIXONAT") << ")";
  } else {
    w << a->GetCODOBSC195();
  }
  return w;
}

TTextoSQL TOKA_BASE_TPLANOACOESCATPadrao::GetSQLObservacoesExistentes() {
  return TTextoSQL("SELECT * FROM OKA_BASE_TOBSERVACAO WHERE BDCODEXP LIKE 'CT____' ");
}

}  // namespace escrita
