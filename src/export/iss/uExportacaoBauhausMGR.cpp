#include "export/iss/uExportacaoBauhausMGR.h"

#include "export/iss/uCamposISS.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacaoBauhausMGR_ {
const char* const cNomeBauhaus = "ISS - BAUHAUS";
}  // namespace uExportacaoBauhausMGR_
using namespace uExportacaoBauhausMGR_;

TExportacaoBauhausMGR* TExportacaoBauhausMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoBauhausMGR>(prOwner, "dmKVTConsulta", "tbTEmpresas", "TEMPRESAS", 0, tpTable, "");
}

std::string TExportacaoBauhausMGR::GetValor13(Currency prValor) {
  return iss::PreencheEsquerda(StringReplace(FormatFloat("#.00", prValor), ",", ".", {rfReplaceAll}), 13, '0');
}

std::string TExportacaoBauhausMGR::MontaSql() {
  std::vector<std::string> w;
  w.push_back("select SER.BDCODEMP, SER.BDREFLAN, SER.BDNUMDOCINI, SER.BDVALORNOTA, SER.BDCODTPNF, SER.BDDATAEMISSAO, SER.BDCHAVE, "
              "MOVSERI.BDVLRISSSER, MOVSERI.BDORDEM, ATVM.BDCODMUNATVM, TP.BDCODTPNFEXP, T.BDCGCTER from (");
  GetSubSelectMovSer(w, FEmpAtu, IntToStr(GetTipoLancIndex()), "", "", false, false, false);
  w.push_back(") SER left join OKA_EMP_TMOVSERITENS MOVSERI on MOVSERI.BDCODEMP = SER.BDCODEMP and MOVSERI.BDCHAVE = SER.BDCHAVE "
              "left join TATVMUNICIPAL ATVM on ATVM.BDCODATVM = MOVSERI.BDCODATVM "
              "left join OKA_BASE_TTABTPNF TP on TP.BDCODTPNF = SER.BDCODTPNF "
              "left join TTERCEIRO T on T.BDCODTER = SER.BDCODTER "
              "order by SER.BDCODEMP, SER.BDDATAEMISSAO, SER.BDCHAVE, MOVSERI.BDORDEM");
  std::string t;
  for (const std::string& l : w) t += l + "\n";
  return t;
}

void TExportacaoBauhausMGR::PreencheArquivo() {
  const std::string wCNPJ =
      iss::PreencheEsquerda(TString_KVT::GetTiraTodosSinais(GetDaoEmpresa()->FN("BDCNPJEMP").AsString()), 14, '0');
  Currency wSoma;
  for (; !Eof(); Next()) {
    const std::string wRef = FN("BDREFLAN").AsString();
    const Currency wValor = FN("BDVALORNOTA").AsCurrency();
    if (wValor < Currency() && FRecusaValor.empty()) GetCentavos("BDVALORNOTA", 1);
    std::string wTipo = Trim(FN("BDCODTPNFEXP").AsString());
    if (wTipo.empty()) wTipo = "N";
    // A note without items has no ISS: it is declared as an item without ISS.
    const bool wSemIss = FN("BDVLRISSSER").IsNull() || FN("BDVLRISSSER").AsCurrency() == Currency();
    GetArquivoExp().Add(
        "d" + wCNPJ + (wRef.size() >= 6 ? wRef.substr(4, 2) + wRef.substr(0, 4) : std::string(6, ' ')) +
        (FN("BDDATAEMISSAO").IsNull() ? std::string("  ") : FormatDateTime("dd", FN("BDDATAEMISSAO").AsDateTime())) +
        iss::PreencheEsquerda(Trim(FN("BDNUMDOCINI").AsString()), 20, '0') + GetValor13(wValor) + iss::Inicio(wTipo, 1) +
        "0000000000" + iss::PreencheEsquerda(Trim(FN("BDCODMUNATVM").AsString()), 15, ' ') +
        iss::PreencheEsquerda(TString_KVT::GetTiraTodosSinais(FN("BDCGCTER").AsString()), 14, '0') + (wSemIss ? "S" : "N"));
    wSoma += wValor;
  }
  GetArquivoExp().Add("f" + std::string(42, ' ') + GetValor13(wSoma) + std::string(41, ' '));
}

void TExportacaoBauhausMGR::Exportar(TObjExpMunicipal& prObj) {
  TExportacoesMunicipaisDBMGR::Exportar(prObj);
  LoopPadrao(
      cNomeBauhaus,
      [&] {
        GetArquivoExp().Clear();
        SetExpRegistro(true);
        CommandText(MontaSql());
        First();
        if (IsEmpty()) return true;
        PreencheArquivo();
        GetArquivoExp().FMantemEspacos = true;
        return true;
      },
      false, [&] { return TExportacoesMunicipaisDBMGR::GetNomeArquivo("MeuISS", "txt", false); });
}

}  // namespace escrita
