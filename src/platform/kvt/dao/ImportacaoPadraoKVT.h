#pragma once
// TImportacaoPadraoKVT: the framework's import run started by document type (from a host, the
// command line or a worker). What the review and its unattended confirmations read of it: the
// files of the run (each with the full path and the access key of the document it holds, once
// read), the document type, the automatic-import kind, the partner and the run's context.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"

namespace escrita {

// What the run learnt of a file: its full path and the access key of its document.
struct TDadosXMLTorvane {
  std::string wcaminho;
  std::string wChaveNFE_cte;
};

// A file of the run's folder: its name as listed, and what was read of it (absent before).
struct TArquivoDiretorio {
  std::string FTexto;
  std::shared_ptr<const TDadosXMLTorvane> FDados;
};

class TImportacaoPadraoKVT : public TComponent {
  KVT_CLASS(TImportacaoPadraoKVT, TComponent)

public:
  explicit TImportacaoPadraoKVT(TComponent* prOwner) : TComponent(prOwner) {}
  ~TImportacaoPadraoKVT() override;

  // The files of the run's folder edit, in list order.
  std::vector<TArquivoDiretorio> FDiretorioArquivos;
  TTipoDocumentoXML FTipoDocPulvo = tdNFe;
  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhum;
  TTipoImportacaoParceiro FTipoParceiro = TipNenhum;
  TContextoImportacao FContexto;

  // The confirmation towards the document-capture service (nothing in the base).
  virtual void ConfirmaNotasPulvo() {}
};

}  // namespace escrita
