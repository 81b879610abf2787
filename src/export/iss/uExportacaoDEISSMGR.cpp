#include "export/iss/uExportacaoDEISSMGR.h"

#include "export/iss/uCamposISS.h"
#include "export/iss/uEscritorioMGR.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/ContadorMGR.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoDEISSMGR_ {
const char* const cNomeDEISS = "DEISS";
std::string QDeiss(const std::string& s) { return "'" + StringReplace(s, "'", "''", {rfReplaceAll}) + "'"; }
std::string LinhaDeiss(std::initializer_list<std::string> prCampos) {
  std::string w;
  for (const std::string& c : prCampos) w += (w.empty() ? "" : ",") + c;
  return w;
}
}  // namespace uExportacaoDEISSMGR_
using namespace uExportacaoDEISSMGR_;

TExportacaoDEISSMGR::~TExportacaoDEISSMGR() = default;

TExportacaoDEISSMGR* TExportacaoDEISSMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDEISSMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDEISSMGR::Inicializa() {
  const bool w = TExportacoesMunicipaisDBMGR::Inicializa();
  FDAOContador.reset();
  FDAOEscritorio.reset();
  Zera();
  return w;
}

void TExportacaoDEISSMGR::Zera() {
  FQtdNotas = FQtdNotas_E = FQtdNotas_R = 0;
  FVlrNotas_E = FVlrNotas_R = FVlrISS_E = FVlrISS_R = FVlrImposto_E = Currency();
  FUsouISSRet = false;
}

void TExportacaoDEISSMGR::CriaDAOAuxiliares() {
  FDAOContador.reset(TContadorMGR::CreateMgr(nullptr));
  FDAOEscritorio.reset(TEscritorioMGR::CreateMgr(nullptr));
}

std::string TExportacaoDEISSMGR::GetNameFile(TDAOFactory& prDAOEmpresa) {
  return "DEISS_" + prDAOEmpresa.FN("BDCODEMP").AsString() + ".txt";
}

void TExportacaoDEISSMGR::GetRegistroH(TDAOFactory& prDAOEmpresa) {
  FDAOContador.reset(TContadorMGR::CreateMgr(nullptr));
  FDAOContador->SelectConsulta();
  if (!FDAOEscritorio) FDAOEscritorio.reset(TEscritorioMGR::CreateMgr(nullptr));
  std::string wCMC, wDoc;
  const int wCont = prDAOEmpresa.FN("BDCODCONTYK").AsInteger();
  if (wCont > 0 && FDAOContador->Localiza(wCont)) {
    wCMC = TString_KVT::GetTiraTodosSinais(Trim(FDAOContador->FN("BDCMCCONT").AsString()));
    wDoc = TString_KVT::GetTiraTodosSinais(Trim(FDAOContador->FN("BDCPFCONT").AsString()));
    const int wEsc = FDAOContador->FN("BDCODESC").AsInteger();
    if (wEsc > 0 && FDAOEscritorio->Localiza(wEsc) && !Trim(FDAOEscritorio->FN("BDCNPJESC").AsString()).empty())
      wDoc = TString_KVT::GetTiraTodosSinais(Trim(FDAOEscritorio->FN("BDCNPJESC").AsString()));
  }
  const int wRef = prDAOEmpresa.FN("BDREFEXP").AsInteger();
  char wMes[8];
  snprintf(wMes, sizeof wMes, "%02d", wRef % 100);
  GetArquivoExp().Add(LinhaDeiss({"'3'", "'H'", QDeiss(TString_KVT::GetTiraTodosSinais(prDAOEmpresa.FN("BDCNPJEMP").AsString())),
                             IntToStr(wRef / 100), wMes, "0", wCMC, QDeiss(wDoc),
                             TString_KVT::GetTiraTodosSinais(Trim(prDAOEmpresa.FN("BDIMEMP").AsString()))}));
}

void TExportacaoDEISSMGR::GetRegistroN() {
  const bool wEmitida = FN("BDTIPLAN").AsInteger() == 0;
  std::string wTp = Trim(FN("BDCODTPNFEXP").AsString());
  if (wTp.empty()) wTp = "N";
  std::string wRec = Trim(FN("BDCODEXPTPREC").AsString());
  if (wRec.empty()) wRec = "P";
  const bool wF = UpperCase(Trim(FN("BDCODEXPTPREC").AsString())) == "F";
  std::string wNome, wCid, wUF;
  if (wF) {
    wNome = iss::Inicio(Trim(FN("BDNOMETER").AsString()), 85);
    wCid = iss::Inicio(Trim(FN("BDNOMCID").AsString()), 30);
    wUF = Trim(FN("BDSIGLAUF").AsString());
    if (wUF.empty()) AddAviso(getAvisoParticipanteSemCidade(FN("BDCODTER").AsString()));
  }
  const Currency wValor = FN("BDVALORNOTA").AsCurrency();
  GetArquivoExp().Add(LinhaDeiss({"'3'", "'N'", QDeiss(Trim(FN("BDSERIE").AsString())), wEmitida ? "'E'" : "'R'", QDeiss(wTp),
                             Trim(FN("BDNUMDOCINI").AsString()), FormatDateTime("dd/mm/yyyy", FN("BDDATAEMISSAO").AsDateTime()),
                             QDeiss(TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString())), iss::Valor2(wValor), QDeiss(wRec),
                             QDeiss(wNome), QDeiss(wCid), QDeiss(wUF)}));
  ++FQtdNotas;
  if (wEmitida) {
    ++FQtdNotas_E;
    FVlrNotas_E += wValor;
  } else {
    ++FQtdNotas_R;
    FVlrNotas_R += wValor;
  }
}

void TExportacaoDEISSMGR::GetRegistroI() {
  const std::string t = UpperCase(Trim(FN("BDCODEXPTPREC").AsString()));
  const bool a = GetCheckVlrISSAtvm();
  const Currency wContab = FN("BDVLRCONTAB").AsCurrency(), wISSSer = FN("BDVLRISSSER").AsCurrency();
  const Currency wAliqAtv = FN("BDALIQATVM").AsCurrency();
  const Currency wBase = (t == "O" || t == "I" || (a && wISSSer == Currency())) ? wContab : FN("BDBCISSSER").AsCurrency();
  std::string wAliq;
  Currency wISS;
  if (t == "O") {
    wAliq = "0.00";
  } else {
    if (wISSSer > Currency())
      wAliq = iss::Valor4(FN("BDALIQREDISSSER").AsCurrency());
    else if (a)
      wAliq = iss::Valor4(wAliqAtv);
    else
      wAliq = "0.00";
    wISS = (a && wISSSer == Currency()) ? wAliqAtv * wContab / Currency::Parse("100") : wISSSer;
  }
  GetArquivoExp().Add(LinhaDeiss({"'3'", "'I'", TString_KVT::GetTiraTodosSinais(Trim(FN("BDCODMUNATVM").AsString())),
                             iss::Valor2(wBase), "0.00", wAliq, iss::Valor2(wISS)}));
  const bool wEmitida = FN("BDTIPLAN").AsInteger() == 0;
  (wEmitida ? FVlrISS_E : FVlrISS_R) += wISS;
  if (wEmitida && (t == "S" || t == "F")) {
    const Currency wRet = FN("BDISSRET").AsCurrency();
    if (wISS > Currency()) {
      FVlrImposto_E += wISS;
    } else if (wRet > Currency() && !FUsouISSRet) {
      FVlrImposto_E += wRet;
      FUsouISSRet = true;
    }
  }
}

void TExportacaoDEISSMGR::GetRegistroT() {
  GetArquivoExp().Add(LinhaDeiss({"'3'", "'T'", IntToStr(FQtdNotas), IntToStr(FQtdNotas_E), iss::Valor2(FVlrNotas_E),
                             iss::Valor2(FVlrISS_E), iss::Valor2(FVlrImposto_E), IntToStr(FQtdNotas_R),
                             iss::Valor2(FVlrNotas_R), iss::Valor2(FVlrISS_R)}));
}

std::string TExportacaoDEISSMGR::GetSQLItens() {
  const bool wFolha = (WP_SISTEMAS() & cSistemaFolha) != 0;
  std::string w =
      "select SER.BDCODEMP, SER.BDCHAVE, SER.BDCODTER, SER.BDNUMDOCINI, SER.BDDATAEMISSAO, SER.BDSERIE, SER.BDTIPLAN, "
      "SER.BDCODTPNF, TPNF.BDCODTPNFEXP, SER.BDVALORNOTA, DEISS.BDCODTPREC, TTABTREC.BDCODEXPTPREC, RETSER.BDISSRET, "
      "SERITENS.BDCODATVM, ATVM.BDCODMUNATVM, SERITENS.BDVLRCONTAB, SERITENS.BDBCISSSER, SERITENS.BDALIQREDISSSER, "
      "SERITENS.BDVLRISSSER, TER.BDNOME BDNOMETER, TER.BDCGCTER, TER.BDCODCID, CID.BDNOMCID, CID.BDCODUF, "
      "UF.BDSIGLAUF, ATVM.BDALIQATVM from ( " +
      GetSubSelectMovSerTexto(FEmpAtu, IntToStr(GetTipoLancIndex())) +
      ") SER join OKA_EMP_TMOVSERITENS SERITENS on SERITENS.BDCODEMP = SER.BDCODEMP and SERITENS.BDCHAVE = SER.BDCHAVE "
      "left join OKA_BASE_TTABTPNF TPNF on TPNF.BDCODTPNF = SER.BDCODTPNF "
      "left join OKA_EMP_TMOVSERDEISS DEISS on DEISS.BDCODEMP = SER.BDCODEMP and DEISS.BDCHAVE = SER.BDCHAVE "
      "left join OKA_EMP_TMOVSERRET RETSER on RETSER.BDCODEMP = SER.BDCODEMP and RETSER.BDCHAVE = SER.BDCHAVE "
      "left join OKA_BASE_TTABTREC TTABTREC on TTABTREC.BDCODTPREC = DEISS.BDCODTPREC "
      "left join TATVMUNICIPAL ATVM on ATVM.BDCODATVM = SERITENS.BDCODATVM "
      "left join VW_TTERCEIRO_SIMPLES TER on TER.BDCODTER = SER.BDCODTER "
      "left join TCIDADE CID on CID.BDCODCID = TER.BDCODCID left join TUF UF on UF.BDCODUF = CID.BDCODUF ";
  if (wFolha)
    w += "left join OKA_EMP_TMOVSERSTATUS status on status.bdcodemp = SER.BDCODEMP and status.bdchave = SER.BDCHAVE and "
         "status.bdordemstatus = (select max(st2.bdordemstatus) from OKA_EMP_TMOVSERSTATUS st2 where st2.bdcodemp = "
         "SER.BDCODEMP and st2.bdchave = SER.BDCHAVE) where coalesce(status.bdcodjus,0) <> 25 ";
  // The notes are told apart by company and key: their items come together, in order.
  return w + "order by SER.BDCODEMP, SER.BDCHAVE, SERITENS.BDORDEM";
}

void TExportacaoDEISSMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  LoopPadrao(
      cNomeDEISS,
      [this] {
        SetExpRegistro(true);
        Zera();
        GetRegistroH(*GetDaoEmpresa());
        CommandText(GetSQLItens());
        First();
        if (IsEmpty()) {
          for (const char* d : {"'E'", "'R'"}) {
            GetArquivoExp().Add(std::string("'3','N','',") + d + ",'N',0,/ /,'0',00.00,'Z','','',''");
            GetArquivoExp().Add("'3','I',0,0.00,0.00,0.00,0.00");
          }
        } else {
          int wEmp = -1, wChave = -1;
          for (; !Eof(); Next()) {
            if (FN("BDCODEMP").AsInteger() != wEmp || FN("BDCHAVE").AsInteger() != wChave) {
              wEmp = FN("BDCODEMP").AsInteger();
              wChave = FN("BDCHAVE").AsInteger();
              GetRegistroN();
            }
            GetRegistroI();
          }
        }
        GetRegistroT();
        return true;
      },
      true);
}

}  // namespace escrita
