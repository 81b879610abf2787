#include "assessment/subassessment/uOKA_EMP_TICMSSPEDSTUFDBMGR.h"

#include <algorithm>

#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

namespace uOKA_EMP_TICMSSPEDSTUFDBMGR_ {

}  // namespace uOKA_EMP_TICMSSPEDSTUFDBMGR_

using namespace uOKA_EMP_TICMSSPEDSTUFDBMGR_;

TOKA_EMP_TICMSSPEDSTUFMGR::~TOKA_EMP_TICMSSPEDSTUFMGR() = default;

TOKA_EMP_TICMSSPEDSTUFMGR* TOKA_EMP_TICMSSPEDSTUFMGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TICMSSPEDSTUFMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TICMSSPEDSTUF", prCad, false, false, "", "TBOKA_EMP_TICMSSPEDSTUF"));
}

bool TOKA_EMP_TICMSSPEDSTUFMGR::Inicializa() {
  TOKA_EMP_TICMSSPEDSTUF::Inicializa();
  FUFAtu = 0;
  FConfUso = 0;
  FListaSQL.reset();
  return true;
}

// ---- engine hooks

std::string TOKA_EMP_TICMSSPEDSTUFMGR::GetFormulasCompletaCalculo(int prConfiguracao) {
  return GetFormulasCompCalculo(prConfiguracao, tqsICMSSTPorUF, 0);
}

std::string TOKA_EMP_TICMSSPEDSTUFMGR::GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia) {
  return GetFormulasCompCalculo(prConfiguracao, tqsICMSSTPorUF, prReferencia);
}

std::string TOKA_EMP_TICMSSPEDSTUFMGR::GetFormulasCompCalculo(int prConf, int prCodTipo, int prReferencia) {
  if (prConf != 0) FConfUso = prConf;
  return SQLFormulasICMSSPEDPorTipo(FConfUso, prCodTipo, prReferencia);
}

void TOKA_EMP_TICMSSPEDSTUFMGR::CarregaFormulasSPEDUF(int prRef, TParserFormulaKVT* prPARSER, bool prFormQuadPrinc) {
  const int wTipo = prFormQuadPrinc ? tqsICMSSTPorUF : (prRef < 201701 ? tqsDIFALAte201612 : tqsDIFALDesde201701);
  prPARSER->FDAOFormulasSec->CommandText(GetFormulasCompCalculo(0, wTipo, prRef));
}

bool TOKA_EMP_TICMSSPEDSTUFMGR::ExisteRegistro() {
  if (!Active()) CommandText(SelectVazio());
  return SearchKey("BDCODEMP;BDCODPERIODO;BDCODQICMSSPED;BDREFERENCIA;BDNUMCAMPO;BDCODUF",
                   {Variant(FEmpAtu), Variant(FPerApu + 1), Variant(FQuadroAtu), Variant(FRefAtu), Variant(FNumCampo),
                    Variant(FUFAtu)});
}

void TOKA_EMP_TICMSSPEDSTUFMGR::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  SetCODUF(FUFAtu);
  SetCODQICMSSPED(FQuadroAtu);
  SetNUMCAMPO(FNumCampo);
  Post();
}

bool TOKA_EMP_TICMSSPEDSTUFMGR::ExpE310(int prEmp, int prRef) {
  TSQLMGRDoPool wSQL;
  wSQL->SetCompentencia(prRef);
  TTextoSQL w(
      "select first 1 iif(upper(trim(cast(BDEXPE310 as varchar(5)))) = 'TRUE', 1, 0) as BDEXPORTA "
      "from VW_INT_SPEDICMS_REF where BDCODEMP = ");
  w << prEmp;
  wSQL->CommandText(w.Texto(), eaOpen);
  return !wSQL->Eof() && wSQL->CampoInteiro("BDEXPORTA") == 1;
}

// ---- the run

std::string TOKA_EMP_TICMSSPEDSTUFMGR::SQLListaUFST() {
  const int wAnterior = IncRef(FRefAtu, -1);
  FListaSQL->Clear();
  TTextoSQL w("select distinct x.BDCODUF from (");
  // 1. entries with a C197 adjustment of an ST prefix or an item with ST: the participant's city
  w << "select c.BDCODUF from OKA_EMP_TMOVENT m join VW_TTERCEIRO t on (t.BDCODTER = m.BDCODTER) "
       "join TCIDADE c on (c.BDCODCID = t.BDCODCID) where m.BDCODEMP = "
    << FEmpAtu << " and m.BDREFLAN = " << FRefAtu
    << " and (exists (select 1 from OKA_EMP_TC197ENT a join OKA_BASE_TTABCODAJU j on (j.BDCODAJU = a.BDCODAJU) "
       "where a.BDCODEMP = m.BDCODEMP and a.BDCHAVE = m.BDCHAVE "
       "and j.BDPREFIXOCODAJU in (1, 11, 21, 31, 41, 51, 61, 71)) "
       "or exists (select 1 from OKA_EMP_TMOVENTITENS i where i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE "
       "and i.BDVLRST > 0))";
  // 2. exits with a city and the same condition: the exit's city (an exit read from an EFD file has
  // none: its party's)
  w << " union all select c.BDCODUF from OKA_EMP_TMOVSAI m join TCIDADE c on (c.BDCODCID = coalesce(m.BDCODCID, "
       "(select t.BDCODCID from TTERCEIRO t where t.BDCODTER = m.BDCODTER))) "
       "where m.BDCODEMP = "
    << FEmpAtu << " and m.BDREFLAN = " << FRefAtu
    << " and (exists (select 1 from OKA_EMP_TC197SAI a join OKA_BASE_TTABCODAJU j on (j.BDCODAJU = a.BDCODAJU) "
       "where a.BDCODEMP = m.BDCODEMP and a.BDCHAVE = m.BDCHAVE "
       "and j.BDPREFIXOCODAJU in (1, 11, 21, 31, 41, 51, 61, 71)) "
       "or exists (select 1 from OKA_EMP_TMOVSAIITENS i where i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE "
       "and i.BDVLRST > 0))";
  // 3. ST registrations in other states; 4. the company's own state; 5. E220 adjustments
  w << " union all select s.BDCODUFCONSUB from OKA_EMP_TCONSUB s where s.BDCODEMP = " << FEmpAtu
    << " union all select e.BDCODUF from SP_CONSULTAEMPRESAS(" << FRefAtu << ", " << FEmpAtu << ", null) e"
    << " union all select a.BDCODUF from OKA_EMP_TAJUICMSSTE220 a where a.BDCODEMP = " << FEmpAtu
    << " and a.BDREFERENCIA = " << FRefAtu;
  // 6. a credit of field 12 carried forward from the previous reference; 7. positive ST balances
  w << " union all select p.BDCODUF from OKA_EMP_TICMSSPEDSTUF p "
       "join OKA_BASE_TCONFICMSSPEDQ q on (q.BDCODQICMSSPED = p.BDCODQICMSSPED) where p.BDCODEMP = "
    << FEmpAtu << " and p.BDREFERENCIA = " << wAnterior << " and q.BDCODTIPO = " << int(tqsICMSSTPorUF)
    << " and p.BDNUMCAMPO = 12 and p.BDVALOR > 0"
    << " union all select b.BDCODUF from OKA_EMP_TSALDOST b where b.BDCODEMP = " << FEmpAtu
    << " and b.BDREFERENCIA = " << FRefAtu << " and b.BDVALOR > 0";
  w << ") x where x.BDCODUF is not null order by x.BDCODUF";
  FListaSQL->Add(w.Texto());
  return FListaSQL->GetSQL();
}

std::string TOKA_EMP_TICMSSPEDSTUFMGR::SQLListaUFDifal(bool prExpE310) {
  const int wAnterior = IncRef(FRefAtu, -1);
  FListaSQL->Clear();
  TTextoSQL wUFEmpresa("(select first 1 e.BDCODUF from SP_CONSULTAEMPRESAS(");
  wUFEmpresa << FRefAtu << ", " << FEmpAtu << ", null) e)";
  TTextoSQL w("select x.BDCODUF, max(x.UFEMPRESA) as UFEMPRESA from (");
  // 1. entries with a C100 from 2016: the participant's state
  w << "select t.BDCODUF, cast('FALSE' as varchar(5)) as UFEMPRESA from OKA_EMP_TMOVENT m "
       "join OKA_EMP_TC100ENT r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) "
       "join VW_TTERCEIRO t on (t.BDCODTER = m.BDCODTER) where m.BDCODEMP = "
    << FEmpAtu << " and m.BDREFLAN = " << FRefAtu << " and m.BDDATAENTRADAENT >= '2016-01-01'";
  // 2. entries with a D100: the participant's city, and for the transport models also the D100's
  // destination and origin cities
  w << " union all select c.BDCODUF, 'FALSE' from OKA_EMP_TMOVENT m "
       "join OKA_EMP_TD100ENT r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) "
       "join VW_TTERCEIRO t on (t.BDCODTER = m.BDCODTER) join TCIDADE c on (c.BDCODCID = t.BDCODCID) "
       "where m.BDCODEMP = "
    << FEmpAtu << " and m.BDREFLAN = " << FRefAtu << " and m.BDDATAENTRADAENT >= '2016-01-01'";
  w << " union all select c.BDCODUF, 'FALSE' from OKA_EMP_TMOVENT m "
       "join OKA_EMP_TD100ENT r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) "
       "join TCIDADE c on (c.BDCODCID = r.BDCIDDEST or c.BDCODCID = r.BDCIDORIGEM) where m.BDCODEMP = "
    << FEmpAtu << " and m.BDREFLAN = " << FRefAtu << " and m.BDDATAENTRADAENT >= '2016-01-01' and m.BDMODELO in (7, 8, 9, 10, 11, 26, 27, 57, 67, 800, 63)";
  // 3. exits with a C100 from 2016 and a city: the exit's city when E310 is exported, otherwise the
  // participant's state at the exit's reference; an exit read from an EFD file has no city: its
  // party's
  if (prExpE310)
    w << " union all select c.BDCODUF, 'FALSE' from OKA_EMP_TMOVSAI m "
         "join OKA_EMP_TC100SAI r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) "
         "join TCIDADE c on (c.BDCODCID = coalesce(m.BDCODCID, (select t.BDCODCID from TTERCEIRO t where t.BDCODTER "
         "= m.BDCODTER))) where m.BDCODEMP = ";
  else
    w << " union all select (select first 1 p.BDCODUF from SP_CONSULTA_TERCEIROREF(m.BDREFLAN, m.BDCODTER) p), "
         "'FALSE' from OKA_EMP_TMOVSAI m "
         "join OKA_EMP_TC100SAI r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) where m.BDCODEMP = ";
  w << FEmpAtu << " and m.BDREFLAN = " << FRefAtu
    << " and m.BDDATAEMISSAO >= '2016-01-01' and coalesce(m.BDCODCID, (select t.BDCODCID from TTERCEIRO t where "
       "t.BDCODTER = m.BDCODTER)) is not null";
  // 4. exits with a D100: for the transport models the destination city's state when it is not the
  // company's, else (and for other models) the exit city's
  w << " union all select iif(m.BDMODELO in (7, 8, 9, 10, 11, 26, 27, 57, 67, 800, 63)"
       " and cd.BDCODUF is not null and cd.BDCODUF is distinct from " << wUFEmpresa
    << ", cd.BDCODUF, c.BDCODUF), 'FALSE' from OKA_EMP_TMOVSAI m "
       "join OKA_EMP_TD100SAI r on (r.BDCODEMP = m.BDCODEMP and r.BDCHAVE = m.BDCHAVE) "
       "join TCIDADE c on (c.BDCODCID = m.BDCODCID) left join TCIDADE cd on (cd.BDCODCID = r.BDCIDDEST) "
       "where m.BDCODEMP = "
    << FEmpAtu << " and m.BDREFLAN = " << FRefAtu << " and m.BDDATAEMISSAO >= '2016-01-01'";
  // 5. ST registrations; 6. the company's own state; 7. E311 adjustments
  w << " union all select s.BDCODUFCONSUB, 'FALSE' from OKA_EMP_TCONSUB s where s.BDCODEMP = " << FEmpAtu
    << " union all select e.BDCODUF, 'TRUE' from SP_CONSULTAEMPRESAS(" << FRefAtu << ", " << FEmpAtu << ", null) e"
    << " union all select a.BDCODUF, 'FALSE' from OKA_EMP_TAJUICMSSTE311 a where a.BDCODEMP = " << FEmpAtu
    << " and a.BDREFERENCIA = " << FRefAtu;
  // 8. a DIFAL credit balance carried forward from the previous reference
  w << " union all select p.BDCODUF, 'FALSE' from OKA_EMP_TICMSSPEDSTUF p "
       "join OKA_BASE_TCONFICMSSPEDQ q on (q.BDCODQICMSSPED = p.BDCODQICMSSPED) where p.BDCODEMP = "
    << FEmpAtu << " and p.BDREFERENCIA = " << wAnterior << " and p.BDVALOR > 0";
  if (wAnterior > 201700)
    w << " and q.BDCODTIPO = " << int(tqsDIFALDesde201701) << " and p.BDCODQICMSSPED = 6 and p.BDNUMCAMPO in (9, 19)";
  else
    w << " and q.BDCODTIPO = " << int(tqsDIFALAte201612) << " and p.BDCODQICMSSPED = 5 and p.BDNUMCAMPO = 11";
  // The own state once ('TRUE' wins over 'FALSE') and first.
  w << ") x where x.BDCODUF is not null group by x.BDCODUF order by 2 desc, 1";
  FListaSQL->Add(w.Texto());
  return FListaSQL->GetSQL();
}

void TOKA_EMP_TICMSSPEDSTUFMGR::ExcluiUF(const std::vector<int>& prQuadros) {
  First();
  while (!Eof()) {
    const bool wDaUF = CampoInteiro("BDCODEMP") == FEmpAtu && CampoInteiro("BDREFERENCIA") == FRefAtu &&
                       CampoInteiro("BDCODUF") == FUFAtu &&
                       std::find(prQuadros.begin(), prQuadros.end(), CampoInteiro("BDCODQICMSSPED")) != prQuadros.end();
    if (wDaUF)
      Delete();
    else
      Next();
  }
}

void TOKA_EMP_TICMSSPEDSTUFMGR::AvaliaListaUF(TParserFormulaKVT* prParser, TSQLMGR& prLista, bool prValidacao) {
  TSQLMGR* f = prParser->FDAOFormulasSec;
  const bool wTemUFEmpresa = prLista.FindField("UFEMPRESA") != nullptr;
  const bool wE310 = ExpE310(FEmpAtu, FRefAtu);
  for (prLista.First(); !prLista.Eof(); prLista.Next()) {
    bool wZerado = true;
    const bool wUFPropria = wTemUFEmpresa && prLista.CampoTexto("UFEMPRESA") == "TRUE";
    FUFAtu = prLista.CampoInteiro("BDCODUF");
    FcodUF = FUFAtu;
    prParser->SetCodUF(FUFAtu);
    prParser->SetExportaE310(wE310);
    if (!f->Active()) continue;
    // The first formula of quadro 3, field 2 is evaluated once beforehand (its result is discarded).
    for (f->First(); !f->Eof(); f->Next()) {
      if (f->CampoInteiro(FCampoQuadro) == 3 && f->CampoInteiro(FCampoSequencial) == 2) {
        AvaliaFormula(prParser, *f);
        break;
      }
    }
    std::vector<int> wQuadros;
    for (f->First(); !f->Eof(); f->Next()) {
      AvaliaFormula(prParser, *f);
      if (wZerado && (FValCampo > 0 || (wUFPropria && FValCampo >= 0))) wZerado = false;
      if (std::find(wQuadros.begin(), wQuadros.end(), FQuadroAtu) == wQuadros.end()) wQuadros.push_back(FQuadroAtu);
      GravaResultCompletaCalculo();
    }
    if (!prValidacao && wZerado && !wQuadros.empty()) ExcluiUF(wQuadros);
  }
}

void TOKA_EMP_TICMSSPEDSTUFMGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref,
                                                       TTipoPerApuracao prPerApu, TDateTime prDtIni, TDateTime prDtFim,
                                                       const std::string& prWhereEmp, bool prValidacao) {
  IniciaExecucao(prParser, Conf, Emp, Ref, prPerApu, prDtIni, prDtFim, prWhereEmp);
  FConfUso = Conf;
  struct TFimExecucao {
    TOKA_EMP_TICMSSPEDSTUFMGR* F;
    ~TFimExecucao() { F->FListaSQL.reset(); }
  } wFim{this};
  FListaSQL = std::make_unique<TStringListSQL>();

  auto wLista = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wLista->SetCompentencia(Ref);
  wLista->CommandText(SQLListaUFST(), eaOpen);
  AvaliaListaUF(prParser, *wLista, prValidacao);

  wLista->CommandText(SQLListaUFDifal(ExpE310(Emp, Ref)), eaOpen);
  CarregaFormulasSPEDUF(Ref, prParser, false);
  prParser->SetCampoFormulaConfig("BDFORMULAICMSSPED", "BDNUMCAMPOICMSSPED", "BDCODQICMSSPED",
                                  "OKA_BASE_TCONFICMSSPEDQ", true);
  AvaliaListaUF(prParser, *wLista, prValidacao);
  CarregaFormulasSPEDUF(Ref, prParser, true);
}

}  // namespace escrita
