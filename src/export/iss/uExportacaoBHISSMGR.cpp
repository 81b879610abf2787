#include "export/iss/uExportacaoBHISSMGR.h"

#include "export/iss/uCamposISS.h"
#include "export/iss/uOKA_BASE_TTABSERIEBHISSDBMGR.h"
#include "export/iss/uOKA_EMP_TMOVSERDEDISSDBMGR.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoBHISSMGR_ {
const char* const cNomeBH = "BHISS";
std::string SemPipe(const std::string& s) { return StringReplace(Trim(s), "|", "", {rfReplaceAll}); }
std::string DataBH(TDAOFactory& d, const char* c, const char* f) {
  const TDateTime t = d.FN(c).AsDateTime();
  return t.IsEmpty() || t <= TDateTime() ? std::string() : FormatDateTime(f, t);
}
std::string ValorBH(Currency v) { return iss::Valor2(v); }
// The participant's columns, with the linked participant's under the suffix VINC.
std::string ColunasTerceiroBH(const char* a, const char* s) {
  const std::string x(a), k(s);
  return x + ".BDCGCTER BDCGCTER" + k + ", " + x + ".BDIMTER BDIMTER" + k + ", " + x + ".BDNOMETER BDNOMETER" + k + ", " + x +
         ".BDLOGRTER BDLOGRTER" + k + ", " + x + ".BDENDTER BDENDTER" + k + ", " + x + ".BDNUMTER BDNUMTER" + k + ", " + x +
         ".BDCOMPTER BDCOMPTER" + k + ", " + x + ".BDBAITER BDBAITER" + k + ", " + x + ".BDCODCID BDCODCIDTER" + k + ", " + x +
         ".BDCEPTER BDCEPTER" + k + ", " + x + ".BDDDDTER BDDDDTER" + k + ", " + x + ".BDFONETER BDFONETER" + k + ", " + x +
         ".BDEMAILTER BDEMAILTER" + k + ", " + x + ".BDENQSIMPLESFEDTER BDENQSIMPLESFEDTER" + k + ", C" + x +
         ".BDCODIBGE BDCODIBGETER" + k + ", " + x + ".BDCODPAIS BDCODPAISTER" + k + ", coalesce(P" + x +
         ".BDCODSPED, " + x + ".BDCODPAIS, 1058) BDCODPAISSPEDTER" + k;
}
}  // namespace uExportacaoBHISSMGR_
using namespace uExportacaoBHISSMGR_;

TExportacaoBHISSMGR::~TExportacaoBHISSMGR() = default;

TExportacaoBHISSMGR* TExportacaoBHISSMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoBHISSMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoBHISSMGR::Inicializa() {
  const bool w = TExportacoesMunicipaisDBMGR::Inicializa();
  FDAOSerie_BHISS.reset();
  FDAOMovSerDedISS.reset();
  return w;
}

void TExportacaoBHISSMGR::CriaDAOAuxiliares() {
  if (!FDAOSerie_BHISS) {
    FDAOSerie_BHISS.reset(TOKA_BASE_TTABSERIEBHISSMGR::CreateMgr(nullptr, false));
    FDAOSerie_BHISS->CommandText("select * from OKA_BASE_TTABSERIEBHISS order by BDORDEM");
  }
  if (!FDAOMovSerDedISS) FDAOMovSerDedISS.reset(TOKA_EMP_TMOVSERDEDISSMGR::CreateMgr(nullptr, false, true));
}

std::string TExportacaoBHISSMGR::GetNameFile(TDAOFactory& prDAOEmpresa) {
  return "BHISS_" + prDAOEmpresa.FN("BDCODEMP").AsString() + ".txt";
}

int TExportacaoBHISSMGR::GetSeriePorModelo(const std::string& prModelo, const std::string&) {
  const int m = StrToIntDef(Trim(prModelo), -1);
  if (m == 1 || m == 2 || m == 4 || (m >= 6 && m <= 12)) return 1;
  if (m == 14 || m == 24 || m == 25 || m == 26) return 29;
  return 0;
}

int TExportacaoBHISSMGR::GetSerieDoc(const std::string& prSerie, const std::string& prModelo, const std::string& prTpLan) {
  const std::string s = Trim(prSerie);
  if (!s.empty() && iss::Digitos(s) == s && s.size() <= 9) {
    const int v = StrToIntDef(s, 0);
    if (v >= 1 && v <= 999) return v + 28;
  }
  CriaDAOAuxiliares();
  if (FDAOSerie_BHISS->SearchKey("BDCODBUSCA", {Variant(prSerie)})) return StrToIntDef(Trim(FDAOSerie_BHISS->FN("BDCODEXP").AsString()), 0);
  if (s.empty()) return GetSeriePorModelo(prModelo, prTpLan);
  return 0;
}

void TExportacaoBHISSMGR::SetParticipante(TDAOFactory& d, const std::string& k, TTipoLancExp_BHISS prTipoLanc,
                                          std::string& prSTR) {
  auto C = [&](const char* n) { return std::string(n) + k; };
  const bool wSem = d.FN(C("BDCODTER")).AsInteger() == 0;
  const std::string wDoc = iss::Digitos(d.FN(C("BDCGCTER")).AsString());
  const std::string wIBGE = Trim(d.FN(C("BDCODIBGETER")).AsString());
  const std::string wPais = Trim(d.FN(C("BDCODPAISSPEDTER")).AsString());
  auto Campo = [&](const std::string& v) { prSTR += v + "|"; };
  Campo(wIBGE == "3106200" ? iss::Digitos(Trim(d.FN(C("BDIMTER")).AsString())) : std::string());
  Campo(wDoc.size() == 14 ? wDoc : std::string());
  Campo(wDoc.size() == 11 ? wDoc : std::string());
  Campo(wSem && k.empty() && prTipoLanc == tleBHEmitidos ? std::string("DIVERSOS") : SemPipe(d.FN(C("BDNOMETER")).AsString()));
  Campo(wSem ? std::string() : SemPipe(d.FN(C("BDLOGRTER")).AsString() + " " + d.FN(C("BDENDTER")).AsString()));
  Campo(wSem ? std::string() : Trim(d.FN(C("BDNUMTER")).AsString()));
  Campo(wSem ? std::string() : SemPipe(d.FN(C("BDCOMPTER")).AsString()));
  Campo(wSem ? std::string() : SemPipe(d.FN(C("BDBAITER")).AsString()));
  Campo(wSem ? std::string() : (wPais != "1058" ? std::string("9999999") : wIBGE));
  Campo(wSem ? std::string() : wPais);
  Campo(wSem ? std::string() : iss::Digitos(d.FN(C("BDCEPTER")).AsString()));
  Campo(wSem ? std::string() : Trim(d.FN(C("BDDDDTER")).AsString() + d.FN(C("BDFONETER")).AsString()));
  Campo(wSem ? std::string() : Trim(d.FN(C("BDEMAILTER")).AsString()));
  if (k.empty() && !wSem && wIBGE.empty()) AddAviso(getAvisoParticipanteSemCidade(d.FN("BDCODTER").AsString()));
}

void TExportacaoBHISSMGR::GetRegistroH() {
  TEmpresasMGR& e = *GetDaoEmpresa();
  GetArquivoExp().Add("H|" + iss::Digitos(e.FN("BDIMEMP").AsString()) + "|" + iss::Digitos(e.FN("BDCNPJEMP").AsString()) +
                      "|VERSÃO300");
}

namespace uExportacaoBHISSMGR_ {
std::string AliquotaBH(Currency a) {
  return ValorBH(a > Currency() && a < Currency::Parse("1") ? a * Currency::Parse("100") : a);
}
std::string ItemServicoBH(const std::string& prAtv) {
  const std::string d = iss::Digitos(Trim(prAtv));
  if (Trim(prAtv).empty()) return std::string();
  const std::string p = iss::PreencheEsquerda(d, 9, '0');
  return p.substr(0, 2) + "." + p.substr(2, 2);
}
std::string SubSerieBH(const std::string& s) {
  const std::string t = Trim(s);
  return !t.empty() && iss::Digitos(t) == t ? t : std::string();
}
}  // namespace uExportacaoBHISSMGR_

void TExportacaoBHISSMGR::GetRegistroE() {
  std::string w = "E|";
  auto Campo = [&](const std::string& v) { w += v + "|"; };
  const int e = FN("BDENQSIMPLESFEDTER").AsInteger();
  const std::string wIBGE = Trim(FN("BDCODIBGE").AsString()), wSped = Trim(FN("BDCODSPED").AsString());
  Campo(DataBH(*this, "BDDATAEMISSAO", "ddmmyyyy"));
  Campo(iss::Digitos(Trim(FN("BDCODMUNATVM").AsString())));
  Campo(ItemServicoBH(FN("BDCODMUNATVM").AsString()));
  Campo(Trim(FN("BDMODDOC_E").AsString()));
  Campo(IntToStr(GetSerieDoc(FN("BDSERIE").AsString(), FN("BDMODDOC_E").AsString(), "E")));
  Campo(SubSerieBH(FN("BDSUBSERIE").AsString()));
  Campo(Trim(FN("BDCODEXPTPNE").AsString()));
  Campo(Trim(FN("BDCODEXPEXISSQN").AsString()));
  Campo(wIBGE);
  Campo(Trim(FN("BDCODEXPREGESPT").AsString()));
  Campo(IntToStr(FN("BDTIPORECISSQN").AsInteger() + 1));
  Campo(Trim(FN("BDNUMDOCINI").AsString()));
  Campo(Trim(FN("BDNUMDOCFIM").AsString()));
  Campo(ValorBH(FN("BDVLRCONTAB").AsCurrency()));
  Campo(ValorBH(FN("BDVLRCONTAB").AsCurrency()));
  Campo(AliquotaBH(FN("BDALIQREDISSSER").AsCurrency()));
  Campo(Trim(FN("BDCODTPNFEXP").AsString()));
  Campo(e == 0 || e == 1 ? "1" : "2");
  SetParticipante(*this, "", tleBHEmitidos, w);
  SetParticipante(*this, "VINC", tleBHEmitidos, w);
  Campo(wSped != "1058" ? std::string("9999999") : wIBGE);
  Campo(wSped);
  Campo(SemPipe(FN("BDDESCEVENTO").AsString()));
  Campo(DataBH(*this, "BDDATAEVENTO", "ddmmyyyy"));
  Campo(DataBH(*this, "BDDATAEMISSAO", "mmyyyy"));
  Campo(DataBH(*this, "BDDATACANC", "ddmmyyyy"));
  Campo(Trim(FN("BDCODEXPMOTCAN").AsString()));
  Campo(SemPipe(FN("BDOUTMOTCAN").AsString()));
  w += Trim(FN("BDNRSUBST").AsString());
  GetArquivoExp().Add(w);
}

void TExportacaoBHISSMGR::GetRegistroR() {
  std::string w = "R|";
  auto Campo = [&](const std::string& v) { w += v + "|"; };
  const int e = FN("BDENQSIMPLESFEDTER").AsInteger(), r = FN("BDTIPORECISSQN").AsInteger();
  const std::string wIBGE = Trim(FN("BDCODIBGE").AsString()), wSped = Trim(FN("BDCODSPED").AsString());
  Campo(DataBH(*this, "BDDT_EXE_SERV", "ddmmyyyy"));
  Campo(DataBH(*this, "BDDATAEMISSAO", "ddmmyyyy"));
  Campo(Trim(FN("BDMODDOC_R").AsString()));
  Campo(IntToStr(GetSerieDoc(FN("BDSERIE").AsString(), FN("BDMODDOC_R").AsString(), "R")));
  Campo(SubSerieBH(FN("BDSUBSERIE").AsString()));
  Campo(Trim(FN("BDCODEXPSITEX").AsString()));
  Campo(Trim(FN("BDCODEXPMOTNRET").AsString()));
  Campo(wIBGE);
  Campo(r < 0 ? "1" : IntToStr(r + 1));
  Campo(Trim(FN("BDNUMDOCINI").AsString()));
  Campo(ValorBH(FN("BDVLRCONTAB").AsCurrency()));
  Campo(ValorBH(FN("BDBCISSSER").AsCurrency()));
  Campo(AliquotaBH(FN("BDALIQREDISSSER").AsCurrency()));
  Campo(e == 0 || e == 1 ? "1" : "2");
  SetParticipante(*this, "", tleBHRecebidos, w);
  SetParticipante(*this, "VINC", tleBHRecebidos, w);
  Campo(wSped != "1058" ? std::string("9999999") : wIBGE);
  Campo(wSped);
  Campo(SemPipe(FN("BDDESCEVENTO").AsString()));
  w += DataBH(*this, "BDDATAEVENTO", "ddmmyyyy");
  GetArquivoExp().Add(w);
}

void TExportacaoBHISSMGR::GetRegistroD(TDAOFactory& d) {
  std::string w = "D|||";
  auto Campo = [&](const std::string& v) { w += v + "|"; };
  Campo(IntToStr(d.FN("BDTIPODEDUCAO").AsInteger() + 1));
  Campo(SemPipe(d.FN("BDDESCTIPODED").AsString()));
  Campo(DataBH(d, "BDDATAEMISSAO", "ddmmyyyy"));
  const std::string n = Trim(d.FN("BDNRDOCDED").AsString());
  Campo(Trim(d.FN("BDCHAVENFE").AsString()).empty() ? n : DataBH(d, "BDDATAEMISSAO", "yyyy") + n);
  Campo(ValorBH(d.FN("BDVLRBRUTO").AsCurrency()));
  Campo(ValorBH(d.FN("BDVLRMATDED").AsCurrency()));
  Campo(ValorBH(d.FN("BDALIQDED").AsCurrency()));
  Campo(IntToStr(d.FN("BDTIPOREC").AsInteger() + 1));
  SetParticipante(d, "", tleBHDeducao, w);
  GetArquivoExp().Add(w);
}

std::string TExportacaoBHISSMGR::GetSQLRegistroD() {
  return "select ser.BDCODEMP, ser.BDCHAVE, ser.BDCHAVENFE, DEDISS.BDTIPODEDUCAO, DEDISS.BDDESCTIPODED, "
         "DEDISS.BDDATAEMISSAO, DEDISS.BDNRDOCDED, DEDISS.BDVLRBRUTO, DEDISS.BDVLRMATDED, DEDISS.BDALIQDED, "
         "DEDISS.BDTIPOREC, coalesce(DEDISS.BDCODTER, 0) BDCODTER, " + ColunasTerceiroBH("TER", "") +
         ", DEDISS.BDORDEM from (" + GetSubSelectMovSerTexto(FEmpAtu, "0") +
         ") ser join OKA_EMP_TMOVSERDEDISS DEDISS on DEDISS.BDCODEMP = ser.BDCODEMP and DEDISS.BDCHAVE = ser.BDCHAVE "
         "left join VW_TTERCEIRO TER on TER.BDCODTER = DEDISS.BDCODTER left join TCIDADE CTER on CTER.BDCODCID = "
         "TER.BDCODCID left join TPAIS PTER on PTER.BDCODPAIS = TER.BDCODPAIS "
         "order by ser.BDCODEMP, ser.BDCHAVE, DEDISS.BDORDEM";
}

std::string TExportacaoBHISSMGR::GetSQLPrincipal() {
  std::string w =
      "select SER.BDCODEMP, SER.BDCHAVE, coalesce(SER.BDCODTER, 0) BDCODTER, SER.BDNUMDOCINI, SER.BDNUMDOCFIM, "
      "SER.BDDATAEMISSAO, SER.BDDT_EXE_SERV, SER.BDSERIE, SER.BDSUBSERIE, SER.BDTIPLAN, SER.BDCODTPNF, "
      "TPNF.BDCODTPNFEXP, SER.BDVALORNOTA, SER.BDCODCID, CID.BDCODIBGE, iif(UFC.BDSIGLAUF = 'EX', 0, 1058) BDCODSPED, "
      "SER.BDCHAVENFE, SER.BDDATACANC, BHISS.BDCODMOD, MODSER_E.BDMODELO BDMODDOC_E, MODSER_R.BDMODELO BDMODDOC_R, "
      "BHISS.BDCODTPNE, TPNE.BDCODEXP BDCODEXPTPNE, BHISS.BDCODEXISSQN, EXISSQN.BDCODEXP BDCODEXPEXISSQN, "
      "BHISS.BDCODREGESPT, REGESPT.BDCODEXP BDCODEXPREGESPT, coalesce(BHISS.BDTIPORECISSQN, 0) BDTIPORECISSQN, "
      "SERITENS.BDCODATVM, SERITENS.BDVLRCONTAB, SERITENS.BDBCISSSER, SERITENS.BDALIQREDISSSER, SERITENS.BDVLRISSSER, "
      "ATVM.BDCODMUNATVM, " + ColunasTerceiroBH("TER", "") + ", coalesce(BHISS.BDCODTER, 0) BDCODTERVINC, " +
      ColunasTerceiroBH("TERV", "VINC") +
      ", BHISS.BDDESCEVENTO, BHISS.BDDATAEVENTO, BHISS.BDCODMOTCAN, MOTCAN.BDCODEXP BDCODEXPMOTCAN, BHISS.BDOUTMOTCAN, "
      "BHISS.BDNRSUBST, BHISS.BDCODSITEX, SITEX.BDCODEXP BDCODEXPSITEX, BHISS.BDCODMOTNRET, MOTNRET.BDCODEXP "
      "BDCODEXPMOTNRET from (" +
      GetSubSelectMovSerTexto(FEmpAtu, IntToStr(GetTipoLancIndex())) +
      ") SER join OKA_EMP_TMOVSERITENS SERITENS on SERITENS.BDCODEMP = SER.BDCODEMP and SERITENS.BDCHAVE = SER.BDCHAVE "
      "left join OKA_EMP_TMOVSERBHISS BHISS on BHISS.BDCODEMP = SER.BDCODEMP and BHISS.BDCHAVE = SER.BDCHAVE "
      "left join OKA_BASE_TTABTPNF TPNF on TPNF.BDCODTPNF = SER.BDCODTPNF "
      "left join TCIDADE CID on CID.BDCODCID = SER.BDCODCID left join TUF UFC on UFC.BDCODUF = CID.BDCODUF "
      "left join TATVMUNICIPAL ATVM on ATVM.BDCODATVM = SERITENS.BDCODATVM "
      "left join OKA_BASE_TTABMODSER MODSER_E on MODSER_E.BDCODMOD = BHISS.BDCODMOD and MODSER_E.BDTIPOMOD = 1 "
      "left join OKA_BASE_TTABMODSER MODSER_R on MODSER_R.BDCODMOD = BHISS.BDCODMOD and MODSER_R.BDTIPOMOD = 2 "
      "left join OKA_BASE_TTABTPNE TPNE on TPNE.BDCODTPNE = BHISS.BDCODTPNE "
      "left join OKA_BASE_TTABEXISSQN EXISSQN on EXISSQN.BDCODEXISSQN = BHISS.BDCODEXISSQN "
      "left join OKA_BASE_TTABREGESPT REGESPT on REGESPT.BDCODREGESPT = BHISS.BDCODREGESPT "
      "left join VW_TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER left join TCIDADE CTER on CTER.BDCODCID = TER.BDCODCID "
      "left join TPAIS PTER on PTER.BDCODPAIS = TER.BDCODPAIS "
      "left join VW_TTERCEIRO TERV on TERV.BDCODTER = BHISS.BDCODTER left join TCIDADE CTERV on CTERV.BDCODCID = "
      "TERV.BDCODCID left join TPAIS PTERV on PTERV.BDCODPAIS = TERV.BDCODPAIS "
      "left join OKA_BASE_TTABMOTCAN MOTCAN on MOTCAN.BDCODMOTCAN = BHISS.BDCODMOTCAN "
      "left join OKA_BASE_TTABSITEX SITEX on SITEX.BDCODSITEX = BHISS.BDCODSITEX "
      "left join OKA_BASE_TTABMOTNRET MOTNRET on MOTNRET.BDCODMOTNRET = BHISS.BDCODMOTNRET ";
  if ((WP_SISTEMAS() & cSistemaFolha) != 0)
    w += "left join OKA_EMP_TMOVSERSTATUS status on status.bdcodemp = SER.BDCODEMP and status.bdchave = SER.BDCHAVE and "
         "status.bdordemstatus = (select max(st2.bdordemstatus) from OKA_EMP_TMOVSERSTATUS st2 where st2.bdcodemp = "
         "SER.BDCODEMP and st2.bdchave = SER.BDCHAVE) where coalesce(status.bdcodjus,0) <> 25 ";
  return w + "order by SER.BDCODEMP, SER.BDCHAVE, SERITENS.BDORDEM";
}

void TExportacaoBHISSMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  CriaDAOAuxiliares();
  LoopPadrao(cNomeBH, [this] {
    TOKA_EMP_TMOVSERDEDISSMGR& D = *FDAOMovSerDedISS;
    if (GetCheckBHISSSomenteDeducao()) {
      D.CommandText(GetSQLRegistroD());
      D.First();
      if (D.IsEmpty()) return true;
      SetExpRegistro(true);
      GetRegistroH();
      for (; !D.Eof(); D.Next()) GetRegistroD(D);
      return true;
    }
    CommandText(GetSQLPrincipal());
    First();
    if (IsEmpty()) return true;
    const bool wDeducoes = GetTipoLancIndex() == 0 || GetTipoLancIndex() == 1;
    if (wDeducoes) D.CommandText(GetSQLRegistroD());
    SetExpRegistro(true);
    GetRegistroH();
    int wEmp = -1, wChave = -1;
    for (; !Eof(); Next()) {
      if (FN("BDTIPLAN").AsInteger() != 0) {
        GetRegistroR();
        continue;
      }
      GetRegistroE();
      // Each deduction once, after the entry's first E line.
      const bool wPrimeiro = FN("BDCODEMP").AsInteger() != wEmp || FN("BDCHAVE").AsInteger() != wChave;
      wEmp = FN("BDCODEMP").AsInteger();
      wChave = FN("BDCHAVE").AsInteger();
      if (wDeducoes && wPrimeiro)
        for (D.First(); !D.Eof(); D.Next())
          if (D.FN("BDCODEMP").AsInteger() == wEmp && D.FN("BDCHAVE").AsInteger() == wChave) GetRegistroD(D);
    }
    return true;
  });
}

}  // namespace escrita
