#pragma once
// The confirmation of staged imports adapted to document kinds: NF-e and CT-e XML files, SPED and
// participant files, product lines of the standard layout, Sintegra files. Each overrides a few
// hooks of the module's confirmation; the rest is inherited. The SPED and product-line variants are
// registered by class name.

#include <functional>
#include <string>
#include <vector>

#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"

namespace escrita {

class TImportacaoLancSimples;
class TXMLImportNFe;
class TXMLImportCTe;
class TImportacaoSpedMGR;
class TDAOFactory;

class TUtilImportacao_NFe_Treeview : public TUtilImportacao_Padrao_YK_Treeview {
  KVT_CLASS(TUtilImportacao_NFe_Treeview, TUtilImportacao_Padrao_YK_Treeview)

public:
  explicit TUtilImportacao_NFe_Treeview(TComponent* prOwner);
  ~TUtilImportacao_NFe_Treeview() override;

  // Existing notes, cancellations, the facade's class checked and its importer told, then the run.
  bool ExecutaImportacao() override;
  // The links of NF-e services to their service entries follow the keys of movement prMovimento
  // ("SAI": exits, "ENT": entries) and of the services.
  void AjustaChavesImportacaoTOL_SER(const std::string& prMovimento);

protected:
  void GetChaveServidor() override;
  void GetAposChaveServidor() override;
  void SetOnLineAposChaveServidor() override;

private:
  // The Simples Nacional rows of the entry items, rebuilt for every note not cancelled.
  void RefazProcessoSimplesNacional();
  // The company of the run: the company edit's, else the run's.
  int EmpresaDaTela();
  TImportacaoLancSimples* FImportacaoSN = nullptr;
};

class TUtilImportacao_CTe_Treeview : public TUtilImportacao_Padrao_YK_Treeview {
  KVT_CLASS(TUtilImportacao_CTe_Treeview, TUtilImportacao_Padrao_YK_Treeview)

public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;

  bool ExecutaImportacao() override;

protected:
  void GetAposInconsistencia() override;
  // The session's exits take the keys of their new participants.
  void GetAposChaveServidor() override;
  // The access keys of the confirmed exits, read before their session rows are written.
  void GetAntesFinalizarProcesso() override;
  // Each confirmed exit's access key takes one file of that key out of the importer's list.
  void AntesLimparRegistrosTemporarios() override;

private:
  std::vector<std::string> FChavesConfirmadas;
};

class TUtilImportacao_Sped_Treeview : public TUtilImportacao_Padrao_YK_Treeview {
  KVT_CLASS(TUtilImportacao_Sped_Treeview, TUtilImportacao_Padrao_YK_Treeview)

public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;

  // The stored exits the run found cancelled (the node "Lançamentos de saída cancelados" of the
  // CF-e SAT import) are cancelled first, then the run.
  bool ExecutaImportacao() override;

protected:
  void GetAposInconsistencia() override;
  // The run's return adjustments follow the entries' server keys.
  void GetAposChaveServidor() override;
  void SetOnLineAposChaveServidor() override;
};

class TUtilImportacao_LancamentoProduto_Treeview : public TUtilImportacao_Padrao_YK_Treeview {
  KVT_CLASS(TUtilImportacao_LancamentoProduto_Treeview, TUtilImportacao_Padrao_YK_Treeview)

public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;

  using TEventoNatureza = std::function<void(int prCodNat)>;
  void SetSetCodNatBeforeEnt(TEventoNatureza prEvento) { FSetCodNatBeforeEnt = std::move(prEvento); }
  void SetSetCodNatBeforeSai(TEventoNatureza prEvento) { FSetCodNatBeforeSai = std::move(prEvento); }

protected:
  void GetAntesInconsistencia() override;
  void GetAposChaveServidor() override;

private:
  TEventoNatureza FSetCodNatBeforeEnt;
  TEventoNatureza FSetCodNatBeforeSai;
};

class TUtilImportacao_Sintegra_Treeview : public TUtilImportacao_Padrao_YK_Treeview {
  KVT_CLASS(TUtilImportacao_Sintegra_Treeview, TUtilImportacao_Padrao_YK_Treeview)

public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;

protected:
  void GetAposChaveServidor() override;
};

// The importer of that class reached through the run's facade (the facade itself, or one of its
// components), nullptr when none.
TXMLImportNFe* ImportadorNFeDaFachada(TComponent* prFachada);
TXMLImportCTe* ImportadorCTeDaFachada(TComponent* prFachada);
// The SPED importer whose rows a review confirms: the facade's, else the owner of the review's
// entries (the review may be made without a facade), nullptr when none.
TImportacaoSpedMGR* ImportadorSpedDaRevisao(TComponent* prFachada, const std::vector<TDAOFactory*>& prListaDAO);

}  // namespace escrita
