#include "platform/kvt/XMLXImport.h"

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/XMLX.h"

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

}  // namespace escrita
