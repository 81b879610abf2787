#include "platform/kvt/XMLXImport.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/XMLXLeituraAntecipada.h"


namespace escrita {

TXMLXImport::TXMLXImport(TComponent* prOwner) : TComponent(prOwner) {}

TXMLXImport::~TXMLXImport() = default;

void TXMLXImport::SetInconsistenciaKVT(TInconsistencias_KVT* prLista) {
  if (prLista == FInconsistencias) return;
  if (FInconsistencias && FInconsistencias == FInconsistenciasProprias) {
    delete FInconsistenciasProprias;
    FInconsistenciasProprias = nullptr;
  }
  FInconsistencias = prLista;
}

TInconsistencias_KVT* TXMLXImport::GetInconsistenciasKVT() {
  if (!FInconsistencias) FInconsistencias = FInconsistenciasProprias = new TInconsistencias_KVT(this);
  return FInconsistencias;
}

TXMLX_Node* TXMLXImport::PesquisaNodeDoc(const TXMLX_Node* prNode, const std::string& prNome) {
  return prNode ? prNode->GetFirstNodeName(prNome) : nullptr;
}

TXMLX_Doc* TXMLXImport::XMLDoc() {
  if (!FXMLDoc) FXMLDoc = std::make_unique<TXMLX_Doc>();
  return FXMLDoc.get();
}

void TXMLXImport::LiberaXMLDoc() { FXMLDoc.reset(); }

TXMLXImport::TLeituraDaExecucao::TLeituraDaExecucao(TXMLXImport& prImportador) : FImportador(prImportador) {
  FImportador.FLeitura.reset();
  // One file has nothing to read ahead.
  if (FImportador.FListaArquivos.size() < 2) return;
  if (!TXMLX_LeituraAntecipada::Ligada()) return;
  std::vector<std::string> wCaminhos;
  wCaminhos.reserve(FImportador.FListaArquivos.size());
  for (const TArquivoXMLImportacao& a : FImportador.FListaArquivos) wCaminhos.push_back(a.FCaminho);
  FImportador.FLeitura = std::make_unique<TXMLX_LeituraAntecipada>(std::move(wCaminhos));
}

TXMLXImport::TLeituraDaExecucao::~TLeituraDaExecucao() { FImportador.FLeitura.reset(); }

bool TXMLXImport::CarregaArquivoDaLista(size_t prIndice) {
  TXMLX_Doc* wDoc = XMLDoc();
  if (FLeitura) return FLeitura->Carrega(prIndice, *wDoc);
  return wDoc->LoadFromFileSeAbrir(FListaArquivos[prIndice].FCaminho);
}

}  // namespace escrita
