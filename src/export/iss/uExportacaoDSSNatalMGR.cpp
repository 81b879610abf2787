#include "export/iss/uExportacaoDSSNatalMGR.h"

#include <memory>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoDSSNatalMGR_ {
const char* const cNomeNatal = "DSS NATAL";
constexpr int cCidadeNatal = 3766;
std::string DN(const std::string& s, int n) { return iss::BrancosDireita(s, n); }
std::string ZN(int v, int n) { return iss::PreencheEsquerda(IntToStr(v), n, '0'); }
std::string DataNatal(TField& f) { return f.IsNull() ? std::string() : FormatDateTime("ddmmyyyy", f.AsDateTime()); }
}  // namespace uExportacaoDSSNatalMGR_
using namespace uExportacaoDSSNatalMGR_;

TExportacaoDSSNatalMGR* TExportacaoDSSNatalMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDSSNatalMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDSSNatalMGR::Inicializa() {
  const bool w = TExportacoesMunicipaisDBMGR::Inicializa();
  Zera();
  return w;
}

void TExportacaoDSSNatalMGR::Zera() {
  FTipoDDS = FTipoServico = FEstrangeiro = FRetido = FCMC = FMov = FCepEmp = FCepTer = FImovelEmp = FImovelTer = "";
  FNumSeq = FSequencialRecibo = FQtdTtlReg = FQtdContrib = FQtdCGCTer = FQtdBaseLegal = FQtdDocRecebido = 0;
}

std::string TExportacaoDSSNatalMGR::GetNomeArquivoNatal(const std::string& prNomeExportacao, const std::string& prExtensao) const {
  return GetCaminhoPasta(prNomeExportacao + "." + prExtensao);
}

std::string TExportacaoDSSNatalMGR::GetCEP(const std::string& prCEP) {
  const std::string m = TCEP::GetMascaraCEP(prCEP);
  if (Utf8Length(m) == 9) return m;
  if (Utf8Length(m) == 6) return m + "000";
  return "00000-000";
}

std::string TExportacaoDSSNatalMGR::MontaSql() {
  std::vector<std::string> w;
  w.push_back("select SER.BDCODEMP, SER.BDDATAEMISSAO, SER.BDCHAVE, MOVSERI.BDORDEM, SER.BDTIPLAN, SER.BDSERIE, SER.BDSUBSERIE, "
              "SER.BDNUMDOCINI, SER.BDVALORNOTA, TER.BDCGCTER, TER.BDIMTER, TER.BDNOMETER, TER.BDENDTER, TER.BDLOGRTER, "
              "TER.BDCODPAIS, TER.BDCOMPTER, TER.BDNUMTER, TER.BDBAITER, TER.BDCODCID, TER.BDCEPTER, TER.BDDDDTER, "
              "TER.BDFONETER, TER.BDDDDFAXTER, TER.BDFAXTER, TER.BDEMAILTER, BASE.BDORDEM BDCODBASELEGAL, BASE.BDTIPO, "
              "BASE.BDNUMERO, BASE.BDANO, BASE.BDARTIGO, BASE.BDINCISO, BASE.BDPARAGRAFO, BASE.BDALINEA, BASE.BDABREVIATURA, "
              "BASE.BDDESCRICAO, TP.BDCODTPNFEXP, MOVSERI.BDALIQREDISSSER, MOVSERI.BDBCISSSER, MOVSERI.BDVLRISSSER, "
              "PAIS.BDDESCPAIS, UF.BDSIGLAUF, CID.BDNOMCID from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER left join OKA_EMP_TMOVSERITENS MOVSERI on MOVSERI.BDCODEMP = SER.BDCODEMP and MOVSERI.BDCHAVE = SER.BDCHAVE "
              "left join OKA_BASE_TTABTPNF TP on TP.BDCODTPNF = SER.BDCODTPNF "
              "left join VW_TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER "
              "left join TCIDADE CID on CID.BDCODCID = TER.BDCODCID "
              "left join OKA_EMP_TBASELEGALISS EMPBASE on EMPBASE.BDCODEMP = SER.BDCODEMP and EMPBASE.BDCHAVE = SER.BDCHAVE "
              "and EMPBASE.BDORDEM = MOVSERI.BDORDEM "
              "left join OKA_BASE_TCADBASELEGAL BASE on BASE.BDORDEM = EMPBASE.BDCODBASELEGAL "
              "left join TPAIS PAIS on PAIS.BDCODPAIS = TER.BDCODPAIS "
              "left join TUF UF on UF.BDCODUF = CID.BDCODUF "
              "where SER.BDTIPLAN = 1 "
              "order by SER.BDCODEMP, SER.BDDATAEMISSAO, SER.BDCHAVE, MOVSERI.BDORDEM");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoDSSNatalMGR::PreencheArquivo() {
  TEmpresasMGR& e = *GetDaoEmpresa();
  std::unique_ptr<TSQLMGR> c(TSQLMGR::CreateMgr(nullptr));
  c->CommandText("select BDNOMECONT, BDCPFCONT, BDEMAILCONT, BDCRCCONT from TCONTADOR_PADRAO where BDCODCONT = " +
                 IntToStr(e.FN("BDCODCONTYK").AsInteger()));
  auto Cont = [&](const char* f) { return c->IsEmpty() ? std::string() : c->FN(f).AsString(); };
  const bool wMovimento = !IsEmpty();
  FMov = wMovimento ? "C" : "S";
  FTipoDDS = GetCheckMarcado(FckRetificadoraObj) ? "R" : "N";
  const int wBase = FcbBaseLegalISSObj ? FcbBaseLegalISSObj->ItemIndex() : -1;
  FTipoServico = wBase == 0 ? "2" : wBase == 1 ? "6" : "";
  FCepEmp = GetCEP(e.FN("BDCEPEMP").AsString());
  FImovelEmp = Trim(e.FN("BDNUMEMP").AsString()).empty() ? "S/N" : e.FN("BDNUMEMP").AsString();
  auto Linha = [&](const std::string& l) {
    GetArquivoExp().Add(l);
    ++FQtdTtlReg;
  };
  Linha("A" + DN(iss::Digitos(e.FN("BDIMEMP").AsString()), 7) + FRefAtu + FTipoDDS + FormatDateTime("ddmmyyyy", Now()) +
        FormatDateTime("hhnnss", Now()) + "1000" + "NATA" + "EM" + FMov);
  const std::string wCnpjEmp = TString_KVT::GetTiraTodosSinais(e.FN("BDCNPJEMP").AsString());
  const std::string wCpfCont = TString_KVT::GetTiraTodosSinais(Cont("BDCPFCONT"));
  Linha("C" + DN(e.FN("BDNOMEMP").AsString(), 55) + DN(e.FN("BDLOGREMP").AsString() + " " + e.FN("BDENDEMP").AsString(), 35) +
        DN(FImovelEmp, 5) + DN(e.FN("BDCOMPLEMP").AsString(), 12) + DN(e.FN("BDBAIEMP").AsString(), 19) +
        DN(GetCEP(FCepEmp), 9) + DN(wCnpjEmp, 14) + DN(e.FN("BDDDDEMP").AsString(), 2) +
        DN(iss::Digitos(e.FN("BDFONEEMP").AsString()), 8) + DN(e.FN("BDDDDFAXEMP").AsString(), 2) +
        DN(iss::Digitos(e.FN("BDFAXEMP").AsString()), 8) + DN(Cont("BDNOMECONT"), 55) + DN(wCpfCont, 14) +
        DN(Cont("BDEMAILCONT"), 35) + DN(Cont("BDCRCCONT"), 7) + DN(FTipoServico, 1));
  // The first row counts its contributor even when the company has no CNPJ nor accountant.
  std::string wCnpjAnt = "\x01", wCpfAnt = "\x01", wTerAnt, wDocAnt;
  int wBaseAnt = 0;
  for (First(); !Eof(); Next()) {
    ++FNumSeq;
    if (wCnpjEmp != wCnpjAnt || wCpfCont != wCpfAnt) ++FQtdContrib;
    ++FQtdCGCTer;
    const int wCodBase = FN("BDCODBASELEGAL").AsInteger();
    if (wCodBase != wBaseAnt && wCodBase > 0) ++FQtdBaseLegal;
    const std::string wTer = FN("BDCGCTER").AsString(), wDoc = IntToStr(StrToIntDef(Trim(FN("BDNUMDOCINI").AsString()), 0));
    if (wTer != wTerAnt || wCodBase != wBaseAnt || wDoc != wDocAnt) ++FQtdDocRecebido;
    wCnpjAnt = wCnpjEmp;
    wCpfAnt = wCpfCont;
    wTerAnt = wTer;
    wBaseAnt = wCodBase;
    wDocAnt = wDoc;
    const std::string wDocTer = TString_KVT::GetTiraTodosSinais(wTer);
    FEstrangeiro = Trim(wTer).empty() ? "S" : "N";
    FRetido = FN("BDVLRISSSER").AsCurrency() > Currency() ? "S" : "N";
    if (Trim(FN("BDCODTPNFEXP").AsString()) == "R") ++FSequencialRecibo;
    if (FN("BDCODCID").AsInteger() == cCidadeNatal && wDocTer.size() == 14)
      FCMC = DN(Trim(FN("BDIMTER").AsString()).empty() ? std::string("9999999") : Trim(FN("BDIMTER").AsString()), 7);
    else
      FCMC = std::string(7, ' ');
    FCepTer = GetCEP(FN("BDCEPTER").AsString());
    FImovelTer = Trim(FN("BDNUMTER").AsString()).empty() ? "S/N" : FN("BDNUMTER").AsString();
    const std::string wLogr = FN("BDLOGRTER").AsString();
    Linha("E" + DN(wDocTer, 20) + FCMC + DN(FN("BDNOMETER").AsString(), 55) +
          DN(wLogr + (wLogr.empty() ? "" : " ") + FN("BDENDTER").AsString() + " " + FN("BDDESCPAIS").AsString(), 35) +
          DN(FImovelTer, 5) + DN(Trim(FN("BDCOMPTER").AsString()), 12) + DN(FN("BDBAITER").AsString(), 19) +
          DN(FN("BDNOMCID").AsString(), 25) + DN(FN("BDSIGLAUF").AsString(), 2) + DN(GetCEP(FCepTer), 9) +
          DN(FN("BDDDDTER").AsString(), 2) + DN(iss::Digitos(FN("BDFONETER").AsString()), 8) +
          DN(FN("BDDDDFAXTER").AsString(), 2) + DN(iss::Digitos(FN("BDFAXTER").AsString()), 8) +
          DN(FN("BDEMAILTER").AsString(), 35) + FEstrangeiro);
    if (wCodBase != 0)
      Linha("B" + ZN(wCodBase, 5) + DN(FN("BDTIPO").AsString(), 1) + DN(FN("BDNUMERO").AsString(), 5) +
            DN(FN("BDANO").AsString(), 4) + DN(FN("BDARTIGO").AsString(), 4) + DN(FN("BDINCISO").AsString(), 6) +
            DN(FN("BDPARAGRAFO").AsString(), 3) + DN(FN("BDALINEA").AsString(), 1) + DN(FN("BDABREVIATURA").AsString(), 35) +
            DN(FN("BDDESCRICAO").AsString(), 255));
    const std::string wData = DataNatal(FN("BDDATAEMISSAO"));
    Linha("O" + ZN(FNumSeq, 6) + DN(FN("BDNOMETER").AsString(), 55) + DN(wLogr + " " + FN("BDENDTER").AsString(), 35) +
          DN(FImovelTer, 5) + DN(Trim(FN("BDCOMPTER").AsString()), 12) + DN(FN("BDBAITER").AsString(), 19) +
          DN(FN("BDNOMCID").AsString(), 25) + DN(FN("BDSIGLAUF").AsString(), 2) + DN(GetCEP(FCepTer), 9) + DN(wDocTer, 20) +
          DN(FN("BDCODTPNFEXP").AsString(), 1) + DN(FN("BDSERIE").AsString(), 2) + DN(FN("BDSUBSERIE").AsString(), 3) +
          DN(Trim(FN("BDNUMDOCINI").AsString()), 14) + DN(wData, 8) + DN(wData, 8) + FCMC + GetCentavos("BDVALORNOTA", 11) +
          GetCentavos("BDALIQREDISSSER", 4) + GetCentavos("BDBCISSSER", 11) + GetCentavos("BDVLRISSSER", 11) + FRetido +
          ZN(FSequencialRecibo, 6) + DN(wCodBase > 0 ? IntToStr(wCodBase) : std::string(), 5));
  }
  Linha("Z" + ZN(FQtdTtlReg + 1, 5) + ZN(FQtdContrib, 5) + ZN(FQtdCGCTer, 5) + ZN(FQtdBaseLegal, 5) + std::string(20, '0') +
        ZN(FQtdDocRecebido, 5) + std::string(25, '0'));
}

void TExportacaoDSSNatalMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  std::string wNome;
  LoopPadrao(
      cNomeNatal,
      [&] {
        GetArquivoExp().Clear();
        Zera();
        SetExpRegistro(true);
        // The issued services of the month have no place in the DSS.
        {
          std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
          q->CommandText("select count(*) QTD from (" + GetSubSelectMovSerTexto(FEmpAtu, IntToStr(GetTipoLancIndex())) +
                         ") SER where SER.BDTIPLAN = 0");
          const int n = q->FN("QTD").AsInteger();
          if (n > 0)
            AddInformativo("Empresa: " + FEmpAtu + " - " + IntToStr(n) + " serviço(s) prestado(s) do mês " + FRefAtu.substr(4, 2) +
                               " de " + FRefAtu.substr(0, 4) + " fora da DSS, que declara só os serviços tomados.",
                           cNomeNatal);
        }
        CommandText(MontaSql());
        PreencheArquivo();
        GetArquivoExp().FMantemEspacos = true;
        wNome = iss::Digitos(GetDaoEmpresa()->FN("BDIMEMP").AsString()) +
                TDateTime_KVT::GetMesExtenso(StrToIntDef(FRefAtu.substr(4, 2), 0), true) + FRefAtu.substr(0, 4);
        return true;
      },
      true, [&] { return GetNomeArquivoNatal(wNome, "DS"); });
}

}  // namespace escrita
