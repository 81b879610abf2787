#pragma once
// TCadPro_PartMGR: the company's products as its suppliers code them (TCADPRO_PART: product,
// participant, the supplier's product code and its description), and TImportacaoCadPro_Part, the
// record that stages one such link in the import session with what the supplier code file gives.

#include <string>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

class TCadPro_PartMGR : public TDAOFactory {
  KVT_CLASS(TCadPro_PartMGR, TDAOFactory)

public:
  using TDAOFactory::TDAOFactory;
  // "TBTCADPRO_PART" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta"; with prIntegracao and
  // prHugeFileForTpIntegracao the session table, on a new session, shown in the review.
  static TCadPro_PartMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                    bool prHugeFileForTpIntegracao = false);
};

class TImportacaoCadPro_Part : public TComponent {
  KVT_CLASS(TImportacaoCadPro_Part, TComponent)

public:
  TImportacaoCadPro_Part(TComponent* prOwner, TCadPro_PartMGR* prMgr);

  void InicializaVariaveis();
  void SetCodEmp(int prValor) { FCodEmp = prValor; }
  void SetCodProdEmpresa(const std::string& prValor) { FCodProdEmpresa = prValor; }
  void SetCnpjFornecedor(const std::string& prValor) { FCnpjFornecedor = prValor; }
  void SetIEFornecedor(const std::string& prValor) { FIEFornecedor = prValor; }
  void SetNomeFornecedor(const std::string& prValor) { FNomeFornecedor = prValor; }
  void SetCodProdFornecedor(const std::string& prValor) { FCodProdFornecedor = prValor; }
  void SetProdDescricao(const std::string& prValor) { FProdDescricao = prValor; }
  // The registry keys the link is stored under (the company's product, the supplier).
  void SetCodProd(int prValor) { FCodProd = prValor; }
  void SetCodTer(int prValor) { FCodTer = prValor; }
  // One session row with the values given.
  void SetRegistro();

private:
  TCadPro_PartMGR* FMgr = nullptr;  // handed
  int FCodEmp = 0;
  int FCodProd = 0;
  int FCodTer = 0;
  std::string FCodProdEmpresa, FCnpjFornecedor, FIEFornecedor, FNomeFornecedor, FCodProdFornecedor, FProdDescricao;
};

}  // namespace escrita
