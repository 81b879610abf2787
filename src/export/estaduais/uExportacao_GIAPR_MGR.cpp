#include "export/estaduais/uExportacao_GIAPR_MGR.h"

#include "export/estaduais/uArquivosEstaduais.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uExportacao_GIAPR_MGR_ {

// The integer left-padded with zeros (negative or wider raises, naming prCampo).
std::string ZerosPR(long long prValor, int prTamanho, const std::string& prCampo) {
  std::string w = std::to_string(prValor < 0 ? -prValor : prValor);
  if (prValor < 0 || static_cast<int>(w.size()) > prTamanho)
    throw Exception(prCampo + ": " + std::to_string(prValor) + " não cabe em " + std::to_string(prTamanho) +
                    " dígitos");
  return std::string(prTamanho - w.size(), '0') + w;
}

// The digits of a text left-padded with zeros to prTamanho (more digits raise, naming prCampo).
std::string DigitosPR(const std::string& prTexto, int prTamanho, const std::string& prCampo) {
  const std::string d = SoNumeros(prTexto);
  if (static_cast<int>(d.size()) > prTamanho)
    throw Exception(prCampo + " \"" + prTexto + "\" com mais de " + std::to_string(prTamanho) + " dígitos");
  return std::string(prTamanho - d.size(), '0') + d;
}

}  // namespace uExportacao_GIAPR_MGR_

using uExportacao_GIAPR_MGR_::DigitosPR;
using uExportacao_GIAPR_MGR_::ZerosPR;

TExportacao_GIAPR_MGR* TExportacao_GIAPR_MGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacao_GIAPR_MGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TSQL", 0, tpTable, "");
}

bool TExportacao_GIAPR_MGR::Inicializa() {
  const bool w = TIntegracao_Padrao_ICMS_MGR::Inicializa();
  FCaminho.clear();
  FEmpresas.clear();
  FArquivos.clear();
  FRecusas.clear();
  return w;
}

std::string TExportacao_GIAPR_MGR::NomeArquivo(int prEmpresa, int prReferencia) {
  return "GIAPR_" + ZerosPR(prEmpresa, 6, "empresa") + "_" + std::to_string(prReferencia) + ".txt";
}

std::string TExportacao_GIAPR_MGR::GetValor(Currency prValor, const std::string& prCampo) {
  const long long wCentavos = RoundCurrency(prValor, 2).Raw() / 100;
  if (wCentavos < 0) throw Exception("valor negativo em " + prCampo + " (" + FormatFloat("#,##0.00", prValor) + ")");
  return ZerosPR(wCentavos, 15, prCampo);
}

void TExportacao_GIAPR_MGR::Execute() {
  if (Exportar())
    DlgInfOk("Arquivo(s) exportado(s) com sucesso!");
  else
    DlgInfOk("Não há informações para exportação!");
}

bool TExportacao_GIAPR_MGR::Exportar() {
  const TArquivosEstaduais w = GravaArquivosEmpresaMes(
      FEmpresas, FReferenciaInicial, FReferenciaFinal, FCaminho, NomeArquivo,
      [this](int prEmp, int prRef, std::string& prRecusa) { return Arquivo(prEmp, prRef, prRecusa); }, FCancelado);
  FArquivos = w.Arquivos;
  FRecusas = w.Recusas;
  return !FArquivos.empty();
}

std::vector<std::string> TExportacao_GIAPR_MGR::Arquivo(int prEmpresa, int prReferencia, std::string& prRecusa) {
  TConexaoBanco& wCon = TConexaoBanco::Atual();
  try {
    // The company's registration and its accountant's CRC: the version of the company in force at the
    // reference, else its registry.
    TTextoSQL c(
        "select coalesce((select first 1 R.BDIEEMP from TEMPRESAS_REF R where R.BDCODEMP = E.BDCODEMP and R.BDREFEMP "
        "<= ");
    c << prReferencia
      << " and R.BDIEEMP is not null order by R.BDREFEMP desc), E.BDIEEMP), C.BDCRCCONT from TEMPRESAS E left join "
         "TCONTADOR_PADRAO C on (C.BDCODCONT = E.BDCODCONTYK) where E.BDCODEMP = "
      << prEmpresa;
    const auto wEmp = wCon.ConsultaSQL(c.Texto());
    TTextoSQL g(
        "select G.BDRETIFICADORA, R.BDCODQUADRO, F.BDNUMITEM, R.BDVALOR, R.BDNUMCAMPO from OKA_EMP_TGIAPRGER G join "
        "OKA_EMP_TGIAPRGERREG R on (R.BDCODEMP = G.BDCODEMP and R.BDCODPERIODO = G.BDCODPERIODO and R.BDREFERENCIA = "
        "G.BDREFERENCIA) join OKA_ESTADOS_TCONFGIAPRFORM F on (F.BDCODCONF = G.BDCODCONF and F.BDCODQUADRO = "
        "R.BDCODQUADRO and F.BDNUMCAMPO = R.BDNUMCAMPO) where G.BDCODPERIODO = 7 and G.BDCODEMP = ");
    g << prEmpresa << " and G.BDREFERENCIA = " << prReferencia
      << " and ((R.BDCODQUADRO in (5, 6)) or ((R.BDCODQUADRO > 4) and (R.BDVALOR <> 0))) order by R.BDCODQUADRO, "
         "F.BDNUMITEM, R.BDNUMCAMPO";
    const auto wLinhas = wCon.ConsultaSQL(g.Texto());
    if (wEmp.empty() || wLinhas.empty()) {
      prRecusa = "sem apuração da GIA-PR; rode antes \"escrita apurar gia-pr\".";
      return {};
    }
    const std::string wIE = DigitosPR(wEmp[0][0].AsStringDef(), 10, "inscrição estadual");
    const std::string wCRC = DigitosPR(SoNumeros(wEmp[0][1].AsStringDef()), 10, "CRC do contador");
    const std::string wTipo = UpperCase(Trim(wLinhas[0][0].AsStringDef())) == "TRUE" ? "51" : "43";
    const std::string wRef = std::to_string(prReferencia);
    struct TItem {
      std::string Item, Valor;
    };
    std::vector<TItem> wItens;
    for (const auto& l : wLinhas) {
      const int wQuadro = static_cast<int>(l[1].AsInt64Def());
      const std::string wCampo = "quadro " + std::to_string(wQuadro) + " campo " + l[4].AsStringDef();
      const Currency v = l[3].IsNull() ? Currency() : l[3].AsCurrency();
      const std::string wItem = ZerosPR(l[2].IsNull() ? 0 : l[2].AsInt64Def(), 2, wCampo + ", item");
      // Quadro 6: only item 02 goes with a value that is not positive.
      if (wQuadro == 6 && wItem != "02" && RoundCurrency(v, 2) <= Currency()) continue;
      wItens.push_back({wItem, GetValor(v, (wItens.size() < 3 ? "registro 1, " : "registro 2, ") + wCampo)});
    }
    if (wItens.size() < 3) {
      prRecusa = "a apuração da GIA-PR tem " + std::to_string(wItens.size()) +
                 " item(ns) exportável(is) e o registro 1 precisa de três; confira o plano da GIA-PR da empresa.";
      return {};
    }
    std::vector<std::string> L;
    L.push_back("1" + wIE + wRef + wTipo + wCRC + wItens[0].Valor + wItens[1].Valor.substr(8, 5) + wItens[2].Valor +
                ZerosPR(static_cast<long long>(wItens.size()) - 3, 2, "registro 1, quantidade de registros 2"));
    for (size_t i = 3; i < wItens.size(); ++i) L.push_back("2" + wIE + wRef + wTipo + wItens[i].Item + wItens[i].Valor);
    return L;
  } catch (const Exception& e) {
    prRecusa = e.Message();
    return {};
  }
}

}  // namespace escrita
