// The generators of the DIFAL/FCP (E316) and ICMS-ST (E250) obligations of an assessment period, on
// the managers of their link tables.

#include "assessment/adjustments/uTOL_OKA_EMP_TAPUEDB.h"

#include <memory>

#include "assessment/subassessment/uOKA_EMP_TICMSSPEDSTUFDBMGR.h"
#include "entries/headers/CodigoReceita.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uTOL_OKA_EMP_TAPUEDB_Obrigacoes_ {

int EmpresaDoTexto(const std::string& prCodEmp) { return StrToIntDef(Trim(prCodEmp), 0); }

double ValorDaColuna(TDAOFactory& prDAO, const std::string& prCampo) {
  TField* f = prDAO.FindField(prCampo);
  return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// The revenue key of an official code: the row's state's first, else the first of any state.
void ReceitaE250(TTextoSQL& prSQL, int prCodRecOf, int prCodUF) {
  prSQL << "coalesce((select first 1 r.BDCODREC from TCODREC r where r.BDCODRECOF = ";
  prSQL.Literal(std::to_string(prCodRecOf));
  prSQL << " and r.BDCODUF = " << prCodUF << " order by r.BDCODREC), "
        << "(select first 1 r.BDCODREC from TCODREC r where r.BDCODRECOF = ";
  prSQL.Literal(std::to_string(prCodRecOf));
  prSQL << " order by r.BDCODREC))";
}

}  // namespace uTOL_OKA_EMP_TAPUEDB_Obrigacoes_

using namespace uTOL_OKA_EMP_TAPUEDB_Obrigacoes_;

// ---- source queries ----------------------------------------------------------------------------------
// The state of an exit is its city's, else (an exit read from an EFD file carries no city) its party's.

std::string GetDadosE316AUTCIE_UTIL(const std::string& prCodEmp, int prReferencia, bool /*prFlag*/) {
  TTextoSQL w(
      "select m.BDCODEMP, m.BDREFLAN, c.BDCODUF, sum(coalesce(m.BDVLRICMS_UF_DEST, 0)) as BDVALORDIFAL, "
      "sum(coalesce(m.BDVLR_FCP_UF_DEST, 0)) as BDVALORFCP from OKA_EMP_TMOVSAI m "
      "join TCIDADE c on (c.BDCODCID = coalesce(m.BDCODCID, (select t.BDCODCID from TTERCEIRO t where t.BDCODTER = m.BDCODTER))) where m.BDCODEMP = ");
  w << EmpresaDoTexto(prCodEmp) << " and m.BDREFLAN = " << prReferencia
    << " and m.BDDATACANC is null and exists (select 1 from OKA_EMP_TCONSUB s where s.BDCODEMP = m.BDCODEMP "
       "and s.BDCODUFCONSUB = c.BDCODUF) group by m.BDCODEMP, m.BDREFLAN, c.BDCODUF order by c.BDCODUF";
  return w.Texto();
}

std::string GetDadosE316AUTSIE_UTIL(const std::string& prCodEmp, int prReferencia, bool /*prFlag*/, bool prExpE310) {
  TTextoSQL w(
      "select m.BDCODEMP, m.BDREFLAN, c.BDCODUF, m.BDCHAVE, m.BDDATAEMISSAO, m.BDNUMDOCINI, "
      "coalesce(m.BDVLRICMS_UF_DEST, 0) as BDVALORDIFAL, coalesce(m.BDVLR_FCP_UF_DEST, 0) as BDVALORFCP "
      "from OKA_EMP_TMOVSAI m join TCIDADE c on (c.BDCODCID = coalesce(m.BDCODCID, (select t.BDCODCID from TTERCEIRO t where t.BDCODTER = m.BDCODTER))) "
      "left join TUF u on (u.BDCODUF = c.BDCODUF) where m.BDCODEMP = ");
  w << EmpresaDoTexto(prCodEmp) << " and m.BDREFLAN = " << prReferencia
    << " and m.BDDATACANC is null and not exists (select 1 from OKA_EMP_TCONSUB s where s.BDCODEMP = m.BDCODEMP "
       "and s.BDCODUFCONSUB = c.BDCODUF)";
  if (prExpE310) w << " and coalesce(u.BDDIFALAPU, 'FALSE') <> 'TRUE'";
  w << " order by m.BDCHAVE";
  return w.Texto();
}

std::string GetDadosE250AUTCIE_UTIL(const std::string& prCodEmp, int prReferencia, bool /*prFlag*/) {
  TTextoSQL w(
      "select m.BDCODEMP, m.BDREFLAN, c.BDCODUF, sum(coalesce(i.BDVLRST, 0)) as BDVALOR, "
      "sum(coalesce(i.BDFCPRETIDO, 0)) as BDVALORFCP from OKA_EMP_TMOVSAI m "
      "join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE) "
      "join TCIDADE c on (c.BDCODCID = coalesce(m.BDCODCID, (select t.BDCODCID from TTERCEIRO t where t.BDCODTER = m.BDCODTER))) where m.BDCODEMP = ");
  w << EmpresaDoTexto(prCodEmp) << " and m.BDREFLAN = " << prReferencia
    << " and m.BDDATACANC is null and exists (select 1 from OKA_EMP_TCONSUB s where s.BDCODEMP = m.BDCODEMP "
       "and s.BDCODUFCONSUB = c.BDCODUF) group by m.BDCODEMP, m.BDREFLAN, c.BDCODUF order by c.BDCODUF";
  return w.Texto();
}

std::string GetDadosE250AUTSIE_UTIL(const std::string& prCodEmp, int prReferencia, bool /*prFlag*/) {
  TTextoSQL w(
      "select m.BDCODEMP, m.BDREFLAN, c.BDCODUF, m.BDCHAVE, m.BDDATAEMISSAO, m.BDNUMDOCINI, "
      "sum(coalesce(i.BDVLRST, 0)) as BDVALOR, sum(coalesce(i.BDFCPRETIDO, 0)) as BDVALORFCP "
      "from OKA_EMP_TMOVSAI m join OKA_EMP_TMOVSAIITENS i on (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE) "
      "join TCIDADE c on (c.BDCODCID = coalesce(m.BDCODCID, (select t.BDCODCID from TTERCEIRO t where t.BDCODTER = m.BDCODTER))) where m.BDCODEMP = ");
  w << EmpresaDoTexto(prCodEmp) << " and m.BDREFLAN = " << prReferencia
    << " and m.BDDATACANC is null and not exists (select 1 from OKA_EMP_TCONSUB s where s.BDCODEMP = m.BDCODEMP "
       "and s.BDCODUFCONSUB = c.BDCODUF) group by m.BDCODEMP, m.BDREFLAN, c.BDCODUF, m.BDCHAVE, m.BDDATAEMISSAO, "
       "m.BDNUMDOCINI order by m.BDCHAVE";
  return w.Texto();
}

// ---- E316 ------------------------------------------------------------------------------------------

void TTOL_OKA_EMP_TAPUE316MGR::GetDadosE316AUTCIE(int prCodEmp, int prReferencia) {
  CommandText(GetDadosE316AUTCIE_UTIL(std::to_string(prCodEmp), prReferencia, false), eaOpen);
}

void TTOL_OKA_EMP_TAPUE316MGR::GetDadosE316AUTSIE(int prCodEmp, int prReferencia) {
  const bool wExpE310 = TOKA_EMP_TICMSSPEDSTUFMGR::ExpE310(prCodEmp, prReferencia);
  CommandText(GetDadosE316AUTSIE_UTIL(std::to_string(prCodEmp), prReferencia, false, wExpE310), eaOpen);
}

void TTOL_OKA_EMP_TAPUE316MGR::GetDadosE316AUTDifalApu(int prCodEmp, int prReferencia) {
  TTextoSQL w(
      "select s.BDCODEMP, s.BDCODUF, s.BDREFERENCIA as BDREFLAN, "
      "sum(iif(s.BDNUMCAMPO = 18, s.BDVALOR, 0)) as BDVALORFCP, sum(iif(s.BDNUMCAMPO = 8, s.BDVALOR, 0)) as BDVALORDIFAL "
      "from OKA_EMP_TICMSSPEDSTUF s join TUF u on (u.BDCODUF = s.BDCODUF) "
      "where s.BDCODQICMSSPED = 6 and s.BDNUMCAMPO in (8, 18) and s.BDVALOR > 0 and s.BDCODEMP = ");
  w << prCodEmp << " and s.BDREFERENCIA = " << prReferencia
    // The company's own state too: the sender's share of the DIFAL (2016 to 2018) is its E310's and
    // is paid by the month's assessment, not by document.
    << " and (coalesce(u.BDDIFALAPU, 'FALSE') = 'TRUE' or s.BDCODUF = (select coalesce(e.BDCODUF, d.BDCODUF) from "
       "TEMPRESAS e left join TCIDADE d on d.BDCODCID = e.BDCODCID where e.BDCODEMP = s.BDCODEMP)) and not exists "
       "(select 1 from OKA_EMP_TCONSUB c "
       "where c.BDCODEMP = s.BDCODEMP and c.BDCODUFCONSUB = s.BDCODUF) "
       "group by s.BDCODEMP, s.BDCODUF, s.BDREFERENCIA order by s.BDCODUF";
  CommandText(w.Texto(), eaOpen);
}

int TTOL_OKA_EMP_TAPUE316MGR::BuscaCodigoReceita(int prCodRecOf) {
  const std::string wChave = std::to_string(CampoInteiro("BDCODUF")) + "." + std::to_string(prCodRecOf);
  const auto it = FListaReceitas.find(wChave);
  if (it != FListaReceitas.end()) return it->second;
  if (!FCodigoReceitaMGR) FCodigoReceitaMGR = TCodigoReceitaMGR::CreateMgr(this);
  FCodigoReceitaMGR->GetConsultaCodigoReceita(0, CampoInteiro("BDCODUF"), -1, std::to_string(prCodRecOf));
  if (FCodigoReceitaMGR->Eof()) return 0;
  const int wCodRec = FCodigoReceitaMGR->CampoInteiro("BDCODREC");
  FListaReceitas[wChave] = wCodRec;
  return wCodRec;
}

void TTOL_OKA_EMP_TAPUE316MGR::SetDataVencimento(TDAOFactory& prParametros, bool prInscricao) {
  const int wRef = prParametros.CampoInteiro("BDREFLAN");
  const int wAno = wRef / 100, wMes = wRef % 100;
  const int wDiaVcto = prParametros.CampoInteiro("BDDIAVCTO");
  const bool wUltimoDia = prInscricao && SameText(Trim(prParametros.CampoTexto("BDULTDIAMES")), "TRUE");
  const int wRegra = prParametros.CampoInteiro(prInscricao ? "BDCLASSEVENC" : "BDVCTOMESICMS");
  // The start date: the due day (the month's last day when it has fewer days) or the last day.
  const int wUltimo = DaysInAMonth(wAno, wMes);
  const int wDia = wUltimoDia ? wUltimo : std::max(1, std::min(wDiaVcto, wUltimo));
  TDateTime wData = EncodeDate(wAno, wMes, wDia);
  int wMeses = 0;
  switch (wRegra) {
    case 1:
    case 3:
      wMeses = 1;
      break;
    case 2:
      wMeses = 2;
      break;
    case 4:
      wMeses = prInscricao ? 0 : 3;
      break;
    default:
      break;
  }
  wData = IncMonth(wData, wMeses);
  if (wRegra == 3) {
    int a, m, d;
    DecodeDate(wData, a, m, d);
    // The company of the parameters (the generator's current row when they do not name it).
    const int wEmp = prParametros.FindField("BDCODEMP") ? prParametros.CampoInteiro("BDCODEMP") : CampoInteiro("BDCODEMP");
    const int wUtil = TDateTime_KVT::GetXDiaUtil(this, wUltimoDia ? 0 : wDiaVcto, a * 100 + m, wEmp, true);
    wData = EncodeDate(a, m, wUtil);
  }
  FDataVenc = wData;
}

std::string TTOL_OKA_EMP_TAPUE316MGR::InsertE316(const std::string& prCampoValor, int prOrdem, int prCodICMSRec,
                                                  int prCodRecOf, TDateTime prVencimento, bool prComDescricao,
                                                  const std::string& prDescricao) {
  const double wValor = ValorDaColuna(*this, prCampoValor);
  TTextoSQL w(
      "insert into OKA_EMP_TAJUICMSSTE316 (BDCODEMP, BDREFERENCIA, BDCODUF, BDCODICMSREC, BDCODREC, BDDATAVCTO, "
      "BDVLRICMSREC, BDCODTIPO, ");
  if (prComDescricao) w << "BDDESCCOMP, ";
  w << "BDORDEME116250) values (" << CampoInteiro("BDCODEMP") << ", " << CampoInteiro("BDREFLAN") << ", "
    << CampoInteiro("BDCODUF") << ", " << prCodICMSRec << ", " << BuscaCodigoReceita(prCodRecOf) << ", ";
  w.Data(prVencimento);
  w << ", " << Currency(wValor) << ", 141, ";
  if (prComDescricao) {
    if (prDescricao.empty())
      w << "null";
    else
      w.Literal(prDescricao);
    w << ", ";
  }
  w << prOrdem << ")";
  return w.Texto();
}

std::string TTOL_OKA_EMP_TAPUE316MGR::GeraInsertCIE(const std::string& prCampoValor, int prOrdem,
                                                    const std::string& prCodICMSRec) {
  if (ValorDaColuna(*this, prCampoValor) == 0) return "";
  const bool wDifal = prCampoValor == "BDVALORDIFAL";
  int wCodICMSRec = wDifal ? 4 : 7;
  if (!Trim(prCodICMSRec).empty()) wCodICMSRec = StrToIntDef(Trim(prCodICMSRec), wCodICMSRec);
  return InsertE316(prCampoValor, prOrdem, wCodICMSRec, wDifal ? 100110 : 100137, FDataVenc, false, "");
}

std::string TTOL_OKA_EMP_TAPUE316MGR::GeraInsertSIE(const std::string& prCampoValor, int prOrdem) {
  if (ValorDaColuna(*this, prCampoValor) == 0) return "";
  const bool wDifal = prCampoValor == "BDVALORDIFAL";
  return InsertE316(prCampoValor, prOrdem, wDifal ? 4 : 7, wDifal ? 100102 : 100129, CampoData("BDDATAEMISSAO"), true,
                    "Ref. documento nº " + CampoTexto("BDNUMDOCINI"));
}

std::string TTOL_OKA_EMP_TAPUE316MGR::GeraInsertDifalApu(TInconsistencias_KVT* prLista, const std::string& prCampoValor,
                                                         int prOrdem) {
  if (ValorDaColuna(*this, prCampoValor) == 0) return "";
  const int wEmp = CampoInteiro("BDCODEMP"), wRef = CampoInteiro("BDREFLAN"), wUF = CampoInteiro("BDCODUF");
  {
    TSQLMGRDoPool wSQL;
    TTextoSQL w("select c.BDCODUFCONSUB, c.BDDIAVCTO, c.BDULTDIAMES, c.BDCLASSEVENC, ");
    w << wRef << " as BDREFLAN, c.BDCODEMP from OKA_EMP_TCONSUB c where c.BDCODEMP = " << wEmp
      << " and c.BDCODUFCONSUB = " << wUF;
    wSQL->CommandText(w.Texto(), eaOpen);
    if (!wSQL->Eof()) {
      SetDataVencimento(*wSQL.Get(), true);
    } else {
      wSQL->SetCompentencia(wRef);
      TTextoSQL p("select first 1 p.BDCODEMP, coalesce(p.BDDIAVCTOICMS, 0) as BDDIAVCTO, p.BDANTFERIADOICMS, "
                  "p.BDVCTOMESICMS, ");
      p << wRef << " as BDREFLAN from VW_OKA_BASE_TEMPPAREST p where p.BDCODEMP = " << wEmp
        << " order by p.BDREFEMP desc";
      wSQL->CommandText(p.Texto(), eaOpen);
      if (wSQL->Eof() || wSQL->CampoInteiro("BDDIAVCTO") == 0) {
        if (prLista)
          prLista->Add_Atencao("Data de vencimento não preenchida em \"Fiscal/Estadual/Gerais\" no cadastro da empresa! "
                               "Registro E316 não gerado para os estados que não possuem IE de contribuinte substituto.",
                               false, nullptr, ciNenhum, nullptr, "APUR=E300");
        return "";
      }
      SetDataVencimento(*wSQL.Get(), false);
    }
  }
  const bool wDifal = prCampoValor == "BDVALORDIFAL";
  return InsertE316(prCampoValor, prOrdem, wDifal ? 4 : 7, wDifal ? 100110 : 100137, FDataVenc, true, "");
}

std::string TTOL_OKA_EMP_TAPUE316MGR::GeraInsertTOL(int prCodEmp, int prCodPeriodo, int prReferencia) {
  TTextoSQL w(
      "insert into TOL_OKA_EMP_TAPUE316 (BDCODEMP, BDORDEME116250, BDCODPERIODO, BDREFERENCIA) "
      "select e.BDCODEMP, e.BDORDEME116250, ");
  w << prCodPeriodo
    << ", e.BDREFERENCIA from OKA_EMP_TAJUICMSSTE316 e left join TOL_OKA_EMP_TAPUE316 t on "
       "(t.BDCODEMP = e.BDCODEMP and t.BDORDEME116250 = e.BDORDEME116250) where e.BDCODEMP = "
    << prCodEmp << " and e.BDREFERENCIA = " << prReferencia
    << " and e.BDCODTIPO = 141 and t.BDORDEME116250 is null";
  return w.Texto();
}

// ---- E250 ------------------------------------------------------------------------------------------

void TTOL_OKA_EMP_TAPUE250MGR::GetDadosE250AUTCIE(int prCodEmp, int prReferencia) {
  CommandText(GetDadosE250AUTCIE_UTIL(std::to_string(prCodEmp), prReferencia, false), eaOpen);
}

void TTOL_OKA_EMP_TAPUE250MGR::GetDadosE250AUTSIE(int prCodEmp, int prReferencia) {
  CommandText(GetDadosE250AUTSIE_UTIL(std::to_string(prCodEmp), prReferencia, false), eaOpen);
}

void TTOL_OKA_EMP_TAPUE250MGR::GetDadosE250AUTDifalApu(int prCodEmp, int prReferencia) {
  TTextoSQL w(
      "select s.BDCODEMP, s.BDCODUF, s.BDREFERENCIA as BDREFLAN, s.BDVALOR from OKA_EMP_TICMSSPEDSTUF s "
      "where s.BDCODQICMSSPED = 3 and s.BDNUMCAMPO = 11 and s.BDVALOR > 0 and s.BDCODEMP = ");
  w << prCodEmp << " and s.BDREFERENCIA = " << prReferencia
    << " and s.BDCODUF = (select first 1 c.BDCODUF from VW_TEMPRESAS_REF e join TCIDADE c on "
       "(c.BDCODCID = e.BDCODCID) where e.BDCODEMP = s.BDCODEMP)";
  CommandText(w.Texto(), eaOpen);
}

std::string TTOL_OKA_EMP_TAPUE250MGR::GeraInsertCIE(int prFlag, double prValor, TDateTime prVencimento, int prOrdem) {
  if (!(prValor > 0)) return "";
  TTextoSQL w(
      "insert into OKA_EMP_TAJUICMSSTE250 (BDCODEMP, BDREFERENCIA, BDCODUF, BDCODICMSREC, BDCODREC, BDDATAVCTO, "
      "BDVLRICMSREC, BDCODTIPO, BDORDEME116250, BDORIGEMPROC) values (");
  w << CampoInteiro("BDCODEMP") << ", " << CampoInteiro("BDREFLAN") << ", " << CampoInteiro("BDCODUF") << ", "
    << (prFlag == 0 ? 9 : 7) << ", ";
  ReceitaE250(w, prFlag == 0 ? 100048 : 100137, CampoInteiro("BDCODUF"));
  w << ", ";
  w.Data(prVencimento);
  w << ", " << Currency(prValor) << ", 141, " << prOrdem << ", -1)";
  return w.Texto();
}

std::string TTOL_OKA_EMP_TAPUE250MGR::GeraInsertSIE(int prFlag, double prValor, int prOrdem) {
  if (!(prValor > 0)) return "";
  TTextoSQL w(
      "insert into OKA_EMP_TAJUICMSSTE250 (BDCODEMP, BDREFERENCIA, BDCODUF, BDCODICMSREC, BDCODREC, BDDATAVCTO, "
      "BDVLRICMSREC, BDCODTIPO, BDDESCCOMP, BDORDEME116250, BDORIGEMPROC) values (");
  w << CampoInteiro("BDCODEMP") << ", " << CampoInteiro("BDREFLAN") << ", " << CampoInteiro("BDCODUF") << ", "
    << (prFlag == 0 ? 9 : 7) << ", ";
  ReceitaE250(w, prFlag == 0 ? 100099 : 100129, CampoInteiro("BDCODUF"));
  w << ", ";
  w.Data(CampoData("BDDATAEMISSAO"));
  w << ", " << Currency(prValor) << ", 141, ";
  w.Literal("Ref. documento nº " + CampoTexto("BDNUMDOCINI"));
  w << ", " << prOrdem << ", -1)";
  return w.Texto();
}

std::string TTOL_OKA_EMP_TAPUE250MGR::GeraInsertDifalApu(double prValor, TDateTime prVencimento, TDAOFactory& prDados,
                                                         int prOrdem) {
  if (prValor == 0) return "";
  TTextoSQL w(
      "insert into OKA_EMP_TAJUICMSSTE250 (BDCODEMP, BDREFERENCIA, BDCODUF, BDCODICMSREC, BDCODREC, BDCLAVENC, "
      "BDDATAVCTO, BDVLRICMSREC, BDCODTIPO, BDDESCCOMP, BDORDEME116250, BDORIGEMPROC) values (");
  w << CampoInteiro("BDCODEMP") << ", " << CampoInteiro("BDREFLAN") << ", " << CampoInteiro("BDCODUF") << ", 3, ";
  TField* wReceita = prDados.FindField("BDCODRECEITAE250");
  if (wReceita && !wReceita->IsNull())
    w << wReceita->AsInteger();
  else
    w << "null";
  w << ", ";
  TField* wClasse = prDados.FindField("BDCLASSEE250");
  if (wClasse && !wClasse->IsNull() && !Trim(wClasse->AsString()).empty())
    w << wClasse->AsInteger();
  else
    w << "NULL";
  w << ", ";
  w.Data(prVencimento);
  w << ", " << Currency(prValor) << ", 141, null, " << prOrdem << ", -1)";
  return w.Texto();
}

std::string TTOL_OKA_EMP_TAPUE250MGR::GeraInsertTOL(int prOrdem) {
  TTextoSQL w("insert into TOL_OKA_EMP_TAPUE250 (BDCODEMP, BDORDEME250, BDCODPERIODO, BDREFERENCIA) values (");
  w << CampoInteiro("BDCODEMP") << ", " << prOrdem << ", 7, " << CampoInteiro("BDREFLAN") << ")";
  return w.Texto();
}

}  // namespace escrita
