// A SPED file imported without a screen: see the header.

#include "import/sped/uImportacaoSpedSemTela.h"

#include <fstream>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DateTime_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoSpedSemTela_ {

const char* const cTelaRevisaoSped = "TfrImportacaoSpedTreeView";

// A ddmmyyyy field: its date, or false.
bool DataCampo(const std::string& prTexto, TDateTime& prData) {
  const std::string t = Trim(prTexto);
  if (t.size() != 8 || t.find_first_not_of("0123456789") != std::string::npos) return false;
  return TryEncodeDate(std::stoi(t.substr(4, 4)), std::stoi(t.substr(2, 2)), std::stoi(t.substr(0, 2)), prData);
}

// The review screen of the run answered by the confirmation without a screen, for the life of the
// object (the one registered before comes back).
// A cancelled run confirms nothing.
class TRevisaoSemTela {
public:
  TRevisaoSemTela(std::vector<std::string>* prRetidas, int64_t* prDocumentos, bool* prConfirmada,
                  TfrStatusProcesso* prStatus) {
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", prRetidas, prDocumentos);
    TPackagesUtil::RegistraTela(cTelaRevisaoSped, [wConfirma, prStatus, prConfirmada](const TPedidoTela& prPedido) {
      if (prStatus && prStatus->getCancel()) return;
      wConfirma(prPedido);
      *prConfirmada = true;
    });
  }
  ~TRevisaoSemTela() { TPackagesUtil::RemoveTela(cTelaRevisaoSped); }
};

}  // namespace uImportacaoSpedSemTela_

using namespace uImportacaoSpedSemTela_;

TImportacaoSpedSemTela::TImportacaoSpedSemTela(int prCodEmp, const std::string& prArquivo, TfrStatusProcesso* prStatus)
    : FCodEmp(prCodEmp), FArquivo(prArquivo), FStatus(prStatus), FDono(std::make_unique<TComponent>(nullptr)) {}

TImportacaoSpedSemTela::~TImportacaoSpedSemTela() {
  delete FImportador;
  FImportador = nullptr;
}

TResultadoSpedSemTela TImportacaoSpedSemTela::Executa() {
  TResultadoSpedSemTela r;
  // The period and the kind of file from the 0000 line: EFD ICMS/IPI has its dates in fields 4 and
  // 5, EFD Contribuições in fields 6 and 7.
  std::ifstream wEntrada(FArquivo, std::ios::binary);
  if (!wEntrada) throw Exception("Arquivo não encontrado: " + FArquivo + ".");
  std::string wPrimeira;
  std::getline(wEntrada, wPrimeira);
  if (!wPrimeira.empty() && wPrimeira.back() == '\r') wPrimeira.pop_back();
  std::vector<std::string> c;
  for (size_t i = 0, j; i <= wPrimeira.size(); i = j + 1) {
    j = wPrimeira.find('|', i);
    if (j == std::string::npos) j = wPrimeira.size();
    c.push_back(wPrimeira.substr(i, j - i));
  }
  TDateTime wIni, wFim;
  bool wContribuicoes = false;
  if (c.size() < 6 || c[1] != "0000") throw Exception("Arquivo sem registro 0000 na primeira linha: " + FArquivo + ".");
  if (!DataCampo(c[4], wIni) || !DataCampo(c[5], wFim)) {
    wContribuicoes = c.size() > 7 && DataCampo(c[6], wIni) && DataCampo(c[7], wFim);
    if (!wContribuicoes) throw Exception("Registro 0000 sem o período do arquivo: " + FArquivo + ".");
  }
  delete FImportador;
  FOpcoes.clear();
  FImportador = new TImportacaoSpedMGR(FDono.get());
  TImportacaoSpedMGR* w = FImportador;
  w->Inicializa();
  w->SetEmpresa(FCodEmp);
  w->SetDataIni(FIni.IsEmpty() ? wIni : FIni);
  w->SetDataFim(FFim.IsEmpty() ? wFim : FFim);
  w->SetArquivo(FArquivo);
  if (wContribuicoes) {
    w->SetTipoSped(SpedEFD);
    w->SetIsSpedContribuicoes(true);
  }
#define ESCRITA_OPCAO_SEM_TELA(Campo, Setter)              \
  {                                                        \
    auto* b = new TCheckBox_Padrao_KVT(nullptr);           \
    FOpcoes.emplace_back(b);                               \
    b->SetChecked(true);                                   \
    w->Setter(b);                                          \
  }
  ESCRITA_OPCOES_SPED(ESCRITA_OPCAO_SEM_TELA)
#undef ESCRITA_OPCAO_SEM_TELA
  // The species of the service entries (block A, model 99 taken as services) is the one the
  // company's service-note defaults name, as the attended run takes the one typed on its screen: an
  // entry without species is inconsistent and posts nothing.
  {
    TTextoSQL q("SELECT FIRST 1 TRIM(BDESPECIESER) FROM SP_GET_ACOES_INCONSISTENCIA(");
    const TDateTime wInicio = FIni.IsEmpty() ? wIni : FIni;
    q << FCodEmp << ", " << TDateTime_KVT::GetAnoMes(wInicio) << ")";
    const Variant wEspecie = TConexaoBanco::Atual().ValorSQL(q.Texto());
    if (!wEspecie.IsNull() && !wEspecie.AsString().empty()) {
      auto* e = new TEdit(nullptr);
      FOpcoes.emplace_back(e);
      e->SetText(wEspecie.AsString());
      w->SetEditServicoEspecie(e);
    }
  }
  w->SetInconsistenciaKVT(new TInconsistencias_KVT(w));
  if (FStatus) w->SetProgressBar(FStatus);
  if (FAntesDeLer) FAntesDeLer(*w);
  TRevisaoSemTela wRevisao(&r.FRetidas, &r.FDocumentosGravados, &r.FConfirmada, FStatus);
  // The keys of the file already stored are found first: their documents are not written again.
  w->ExecutaVerificandoChaves();
  r.FLinhasLidas = w->FLinhaAtual;
  r.FCancelada = FStatus && FStatus->getCancel();
  if (r.FCancelada) {
    // Nothing of a cancelled run is stored.
    w->DescartaSessao();
    return r;
  }
  // A run without a screen does not reach the review by itself (its pass has completed the file
  // already, as an attended pass does: TImportacaoSpedMGR::Execute).
  if (w->GetExecucaoDesassistida()) w->ChamaProcessoTreeView();
  return r;
}

}  // namespace escrita
