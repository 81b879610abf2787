#include "export/iss/uExportacaoISSBETHADBMGR.h"

#include <memory>

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoISSBETHADBMGR_ {
const char* const cNomeBetha = "BETHA";
// Right-aligned, blank-filled on the left; left-aligned, blank-filled on the right (widths in
// characters; a longer value is kept whole).
std::string EsquerdaBetha(const std::string& s, int n) {
  const int c = Utf8Length(s);
  return c >= n ? s : std::string(n - c, ' ') + s;
}
std::string DireitaBetha(const std::string& s, int n) {
  const int c = Utf8Length(s);
  return c >= n ? s : s + std::string(n - c, ' ');
}
std::string DataBetha(TField& f) { return f.IsNull() ? std::string(8, ' ') : FormatDateTime("ddmmyyyy", f.AsDateTime()); }
// 'YYYY-MM-DD' (quoted, as the driver keeps the item's dates) as DDMMYYYY.
std::string DataItemBetha(const std::string& s) { return s.size() >= 11 ? s.substr(9, 2) + s.substr(6, 2) + s.substr(1, 4) : s; }
constexpr int cBrasil = 1058;
}  // namespace uExportacaoISSBETHADBMGR_
using namespace uExportacaoISSBETHADBMGR_;

TExportacaoISSBETHAMGR* TExportacaoISSBETHAMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoISSBETHAMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

std::string TExportacaoISSBETHAMGR::GetValor(const char* prCampo, int prTam) {
  const Currency v = FN(prCampo).AsCurrency();
  if (v < Currency() && FRecusa.empty())
    FRecusa = "Empresa: " + FEmpAtu + ", documento: " + Trim(FN("BDNUMDOCINI").AsString()) + " - valor negativo em " +
              prCampo + "; arquivos do mês " + FRefAtu.substr(4, 2) + " de " + FRefAtu.substr(0, 4) + " não gravados.";
  return iss::Centavos(v < Currency() ? -v : v, prTam);
}

std::string TExportacaoISSBETHAMGR::SetSQL() {
  std::vector<std::string> w;
  w.push_back("select SER.*, SERITENS.BDORDEM, TER.BDNOMETER, TER.BDCGCTER, TER.BDCODCID BDCODCIDTER, TER.BDCODPAIS BDCODPAISTER, "
              "CIDTER.BDCODIBGE BDCODIBGETER, TP.BDCODTPNFEXP, ATV.BDCODMUNATVM, SERITENS.BDBCISSSER, "
              "CIDNOTA.BDCODIBGE BDCODIBGENOTA, SERITENS.BDALIQREDISSSER, ISS.BDCHAVE BDCHAVEISS, ISS.BDCODBANCO, "
              "ISS.BDNRCONTASERV, ISS.BDRECOLHERIMP, PRO.BDCODSAIDA, PRO.BDDESCPROD, BETHA.BDVALOR BDVALORPRO, "
              "SERITENS.BDVLRCONTAB, OPSER.BDCODNATOPSER from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER left join VW_TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER "
              "join TCIDADE CIDTER on CIDTER.BDCODCID = TER.BDCODCID "
              "join TCIDADE CIDNOTA on CIDNOTA.BDCODCID = SER.BDCODCID "
              "left join OKA_BASE_TTABTPNF TP on TP.BDCODTPNF = SER.BDCODTPNF "
              "left join OKA_EMP_TMOVSERISS ISS on ISS.BDCODEMP = SER.BDCODEMP and ISS.BDCHAVE = SER.BDCHAVE "
              "join OKA_EMP_TMOVSERITENS SERITENS on SERITENS.BDCODEMP = SER.BDCODEMP and SERITENS.BDCHAVE = SER.BDCHAVE "
              "join TATVMUNICIPAL ATV on ATV.BDCODATVM = SERITENS.BDCODATVM "
              "left join OKA_EMP_TMOVSERMATBETHA BETHA on BETHA.BDCODEMP = SERITENS.BDCODEMP and BETHA.BDCHAVE = "
              "SERITENS.BDCHAVE and BETHA.BDORDEM = SERITENS.BDORDEM "
              "left join TCADPRO_VINC PRO on PRO.BDCODEMP = BETHA.BDCODEMP and PRO.BDCODPROD = cast(BETHA.BDCODPROD as varchar(60)) "
              "left join OKA_BASE_TNATOPSER OPSER on OPSER.BDORDEMNATOPSER = SERITENS.BDORDEMNATOPSER "
              "order by SER.BDCODEMP, SER.BDTIPLAN, SER.BDCHAVE, SERITENS.BDORDEM, BETHA.BDORDEMMAT");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoISSBETHAMGR::AvisaDocumentosFora() {
  std::vector<std::string> w;
  w.push_back("select SER.BDNUMDOCINI, TER.BDCODTER, CIDTER.BDCODCID BDCIDTER, CIDNOTA.BDCODCID BDCIDNOTA, "
              "(select count(*) from OKA_EMP_TMOVSERITENS I left join TATVMUNICIPAL A on A.BDCODATVM = I.BDCODATVM "
              "where I.BDCODEMP = SER.BDCODEMP and I.BDCHAVE = SER.BDCHAVE and A.BDCODATVM is null) BDSEMATIVIDADE from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER left join VW_TTERCEIRO TER on TER.BDCODTER = SER.BDCODTER "
              "left join TCIDADE CIDTER on CIDTER.BDCODCID = TER.BDCODCID "
              "left join TCIDADE CIDNOTA on CIDNOTA.BDCODCID = SER.BDCODCID order by SER.BDCHAVE");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
  q->CommandText(t);
  for (q->First(); !q->Eof(); q->Next()) {
    std::string f;
    if (q->FN("BDCODTER").IsNull())
      f = "participante não cadastrado";
    else if (q->FN("BDCIDTER").IsNull())
      f = "cidade do participante não informada";
    else if (q->FN("BDCIDNOTA").IsNull())
      f = "cidade da prestação do serviço não informada";
    else if (q->FN("BDSEMATIVIDADE").AsInteger() > 0)
      f = "item sem atividade municipal";
    if (!f.empty())
      AddInformativo("Empresa: " + FEmpAtu + ", documento: " + Trim(q->FN("BDNUMDOCINI").AsString()) +
                         " - não exportado no BETHA: " + f + ".",
                     cNomeBetha);
  }
}

std::string TExportacaoISSBETHAMGR::SetIdentificador_0() {
  return "0" + EsquerdaBetha(TString_KVT::GetTiraTodosSinais(FCNPJPrefeitura), 14) + "001";
}

std::string TExportacaoISSBETHAMGR::SetIdentificador_1() {
  return std::string("1") + (FN("BDTIPLAN").AsInteger() == 0 ? "P" : "T") + "1" +
         EsquerdaBetha(TString_KVT::GetTiraTodosSinais(GetDaoEmpresa()->FN("BDCNPJEMP").AsString()), 14) +
         DireitaBetha(GetDaoEmpresa()->FN("BDNOMEMP").AsString(), 50) + DataItemBetha(FDataIni) + DataItemBetha(FDataFin);
}

std::string TExportacaoISSBETHAMGR::SetIdentificador_2() {
  std::string wSit = Trim(FN("BDCODTPNFEXP").AsString());
  if (wSit.empty()) wSit = TVerificaoNotasCanceladas::IsCancelada(FN("BDCODSITNF").AsInteger()) ? "C" : "N";
  std::string wLocal, wIBGE;
  if (FN("BDCODPAISTER").AsInteger() != cBrasil && !FN("BDCODPAISTER").IsNull()) {
    wLocal = "E";
    wIBGE = "0000000";
  } else {
    wLocal = FN("BDCODCIDTER").AsInteger() == FCodCidEmp ? "D" : "F";
    wIBGE = iss::PreencheEsquerda(FN("BDCODIBGETER").AsString(), 7, '0');
  }
  const int wEnq = GetDaoEmpresa()->FN("BDCODENQFED").AsInteger();
  const std::string wNat = FN("BDCODNATOPSER").AsString();
  return "2" + EsquerdaBetha(TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString()), 14) +
         iss::BrancosDireita(FN("BDNOMETER").AsString(), 50) + DireitaBetha(FN("BDSERIE").AsString(), 6) +
         EsquerdaBetha(Trim(FN("BDNUMDOCINI").AsString()), 9) + EsquerdaBetha(Trim(FN("BDNUMDOCFIM").AsString()), 9) +
         DataBetha(FN("BDDATAEMISSAO")) + iss::BrancosDireita(FN("BDESPECIE").AsString(), 1) + iss::BrancosDireita(wSit, 1) +
         GetValor("BDVALORNOTA", 15) + wLocal + wIBGE + ((wEnq == 1 || wEnq == 2) ? "S" : "N") + std::string(512, ' ') +
         (wNat.size() == 1 ? wNat : std::string(" "));
}

std::string TExportacaoISSBETHAMGR::SetIdentificador_3() {
  std::string a = FN("BDCODMUNATVM").AsString();
  if (a.size() > 7) a = TString_KVT::GetRetornaSoNumeros(a);
  const bool wBase = FN("BDBCISSSER").AsCurrency() != Currency();
  std::string wAliq = GetValor("BDALIQREDISSSER", 4);
  if (FCodCidEmp == 4577 && FN("BDALIQREDISSSER").AsCurrency() == Currency()) wAliq = "    ";
  return "3" + DireitaBetha(a, 7) + GetValor(wBase ? "BDBCISSSER" : "BDVLRCONTAB", 15) +
         iss::PreencheEsquerda(FN("BDCODIBGENOTA").AsString(), 7, '0') + wAliq;
}

std::string TExportacaoISSBETHAMGR::SetIdentificador_4() {
  const int wRef = StrToIntDef(FRefAtu, 0);
  return "4" + EsquerdaBetha(Trim(FN("BDCODBANCO").AsString()), 9) + DireitaBetha(Trim(FN("BDNRCONTASERV").AsString()), wRef > 200612 ? 20 : 12) +
         GetValor("BDVALORNOTA", 15) + (UpperCase(Trim(FN("BDRECOLHERIMP").AsString())) == "TRUE" ? "S" : "N");
}

std::string TExportacaoISSBETHAMGR::SetIdentificador_5() {
  return "5" + EsquerdaBetha(Trim(FN("BDCODSAIDA").AsString()), 7) + DireitaBetha(FN("BDDESCPROD").AsString(), 50) +
         GetValor("BDVALORPRO", 15);
}

void TExportacaoISSBETHAMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  const int wInicio = IniciaLacoItens(cNomeBetha);
  const int n = QtdItens();
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && FStatusProgresso->getCancel()) break;
    const TDadosISS& d = (*FDadosISSExpAtual)[i];
    FEmpAtu = IntToStr(d.FCodEmp);
    FRefAtu = IntToStr(d.FReferencia);
    FCodCidEmp = d.FCodCid;
    if (GetDaoEmpresa() &&
        GetDaoEmpresa()->SearchKey("BDCODEMP;BDREFEXP", {Variant(d.FCodEmp), Variant(d.FReferencia)})) {
      std::unique_ptr<TSQLMGR> c(TSQLMGR::CreateMgr(nullptr));
      c->CommandText("select BDCNPJPREF from TCIDADE where BDCODCID = " + IntToStr(d.FCodCid));
      FCNPJPrefeitura = c->IsEmpty() ? std::string() : c->FN("BDCNPJPREF").AsString();
      FRecusa.clear();
      AvisaDocumentosFora();
      SetExpRegistro(true);
      CommandText(SetSQL());
      // The blocks of the month, by direction ("P" then "T"), saved together at the end.
      std::vector<std::pair<std::string, std::vector<std::string>>> wBlocos;
      std::string wNota, wItem;
      int wTipo = -1;
      for (First(); !Eof(); Next()) {
        const std::string k = FN("BDCODEMP").AsString() + "-" + FN("BDCHAVE").AsString();
        const std::string ki = k + "-" + FN("BDORDEM").AsString();
        const bool wBanco = !Trim(FN("BDCODBANCO").AsString()).empty(), wConta = !Trim(FN("BDNRCONTASERV").AsString()).empty();
        if (k != wNota) {
          wNota = k;
          if (FN("BDTIPLAN").AsInteger() != wTipo) {
            wTipo = FN("BDTIPLAN").AsInteger();
            wBlocos.push_back({wTipo == 0 ? "P" : "T", {}});
            SetDataIniFin();
            wBlocos.back().second.push_back(SetIdentificador_0());
            wBlocos.back().second.push_back(SetIdentificador_1());
          }
          if (!(wBanco && wConta)) wBlocos.back().second.push_back(SetIdentificador_2());
        }
        if (ki != wItem) {
          wItem = ki;
          wBlocos.back().second.push_back(SetIdentificador_3());
          if (wBanco || wConta) wBlocos.back().second.push_back(SetIdentificador_4());
        }
        if (!FN("BDCODSAIDA").IsNull()) wBlocos.back().second.push_back(SetIdentificador_5());
      }
      if (!FRecusa.empty()) {
        AddRecusa(FRecusa, cNomeBetha);
      } else if (wBlocos.empty()) {
        AddInformativo(GetMsgIncSemMovimento(), cNomeBetha);
      } else {
        for (const auto& [wDirecao, wLinhas] : wBlocos) {
          GetArquivoExp().Clear();
          for (const std::string& l : wLinhas) GetArquivoExp().Add(l);
          SalvaArquivoItem(std::string("BETHA_") + wDirecao);
        }
      }
      if (GetIntegracaoRHNotasIncompletas()) AddInformativo(GetMsgIntegracaoRHNotasIncompletas(), cNomeBetha);
    }
    FimItemLaco(wInicio, i);
  }
  SetFreeComponentes();
}

}  // namespace escrita
