#include "import/other/uImportacaoDuplicatas.h"

#include "import/other/uImportacaoDuplicatasMGR.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

TImportacaoDuplicatas::TImportacaoDuplicatas(TComponent* prOwner, bool prPulvoKVT, bool prTrovo,
                                             bool prChamarTreeview, int prTipoProcesso)
    : TImportacaoPadraoYK(prOwner, tdDuplicatas, prPulvoKVT, prTrovo, prChamarTreeview, prTipoProcesso) {
  // The hidden holder of the two selectors.
  FFrame = new TComponent(this);
  FComboTipoConta = new TComboBox_Padrao_KVT(FFrame);
  FComboTipoConta->Items()->Add("1 - Código");
  FComboTipoConta->Items()->Add("2 - Apelido");
  FComboTipoConta->SetItemIndex(0);
  FComboTipoLanc = new TComboBox_Padrao_KVT(FFrame);
  for (const char* t : {"Todos", "Entradas", "Saídas", "Serviços", "Demais documentos"}) FComboTipoLanc->Items()->Add(t);
  FComboTipoLanc->SetItemIndex(0);
}

TImportacaoDuplicatas* TImportacaoDuplicatas::CreateImportacao(TComponent* prOwner, TTipoDocumentoXML /*prTipo*/,
                                                               bool prPulvoKVT, bool prTrovo, bool prChamarTreeview,
                                                               int prTipoProcesso) {
  return new TImportacaoDuplicatas(prOwner, prPulvoKVT, prTrovo, prChamarTreeview, prTipoProcesso);
}

TImportacaoDuplicatas::~TImportacaoDuplicatas() = default;

void TImportacaoDuplicatas::SetDadosEspecificos() {
  TImportacaoPadraoYK::SetDadosEspecificos();
  FImportacaoDup = dynamic_cast<TImportacaoDuplicatasMGR*>(GetImportadorCriado());
  if (!FImportacaoDup) return;
  FImportacaoDup->SetComboTipoConta(FComboTipoConta);
  FImportacaoDup->SetComboTipoLanc(FComboTipoLanc);
  if (!FAcoesLidas) {
    FAcoesLidas = true;
    int a = 0, m = 0, d = 0;
    if (FDataIni.Value > 0) DecodeDate(FDataIni, a, m, d);
    TTextoSQL s("select first 1 A.BDSUBSTITUIDUPLICATA, A.BDNAOVERIFICAIEPART from SP_GET_ACOES_INCONSISTENCIA(");
    s << FCodEmp << ", " << (a * 100 + m) << ") A";
    const auto r = TConexaoBanco::Atual().ConsultaSQL(s.Texto());
    auto wVerdade = [](const Variant& v) {
      if (v.IsNull()) return false;
      const std::string t = UpperCase(Trim(v.AsString()));
      return t == "TRUE" || t == "1" || t == "S";
    };
    if (!r.empty()) {
      FSubstituiDuplicata = wVerdade(r[0][0]);
      FNaoVerificaIEPart = wVerdade(r[0][1]);
    }
  }
  FImportacaoDup->SetSubstituiDuplicata(FSubstituiDuplicata);
  FImportacaoDup->SetNaoVerificaIEParticipante(FNaoVerificaIEPart);
  // The run's company, period, kind and files.
  if (FCodEmp > 0) FImportacaoDup->SetCodEmp(FCodEmp);
  FImportacaoDup->SetDataIni(FDataIni);
  FImportacaoDup->SetDataFim(FDataFim);
  FImportacaoDup->setTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
  if (!FDiretorioArquivos.empty()) {
    std::vector<std::string> w;
    for (const TArquivoDiretorio& a : FDiretorioArquivos) w.push_back(a.FTexto);
    FImportacaoDup->SetListaArquivos(w);
  }
}

}  // namespace escrita
