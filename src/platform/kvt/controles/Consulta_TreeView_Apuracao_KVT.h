#pragma once
// The framework's tax-assessment tree screen, as a stand-in without a screen: a tree of the
// generated assessments (tvGrupos), a grid of the selected node's values (FConsultaImpostosDAO),
// the object that reads each level of the tree (FDaoAuxCarregaTreeView), the range and period the
// screen's filter chose, the dictionary of names the concrete screen supplies (procedures and
// tables of its declaration), the report screen of the print preview and the tax-guide hooks.

#include <string>
#include <vector>

#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Telas_Empresa_Padrao_KVT.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ComCtrls.h"

namespace escrita {

class TSQLMGR;

class TfrConsulta_Padrao_TreeView_Apuracao_Impostos : public TForm {
  KVT_CLASS(TfrConsulta_Padrao_TreeView_Apuracao_Impostos, TForm)

public:
  explicit TfrConsulta_Padrao_TreeView_Apuracao_Impostos(TComponent* prOwner);

  virtual void SetListaObj(const std::vector<TObjetoTela>& prLista) { FListaObj = prLista; }
  const std::vector<TObjetoTela>& GetListaObj() const { return FListaObj; }

  // The range (YYYYMM texts) and the period code the filter chose.
  void SetFiltro(const std::string& prRefInicial, const std::string& prRefFinal, int prCodPeriodo);
  const std::string& RefInicial() const { return FRefInicial; }
  const std::string& RefFinal() const { return FRefFinal; }
  int CodPeriodo() const { return FCodPeriodo; }

  // The names the concrete screen supplies (name=value lines).
  TStringList& Dicionario() { return FDicionario; }
  // Checks the dictionary before the tree is read (nothing in the base).
  virtual void TestaDicionario() {}

  // The grid's and the tree's data-access objects (owned).
  TSQLMGR* ConsultaImpostosDAO() const { return FConsultaImpostosDAO; }
  TSQLMGR* DaoAuxCarregaTreeView() const { return FDaoAuxCarregaTreeView; }

  // The host screen of the print preview.
  const std::string& TelaRelatorio() const { return FTelaRelatorio; }
  void SetTelaRelatorio(const std::string& prTela) { FTelaRelatorio = prTela; }
  // Opens the report screen with this screen and the grid's object.
  virtual void spPreviaImpressaoClick();

  // What completes the screen's task, and the tax guide: the host screen that issues it ("": none)
  // and the statement that reads the tax to pay of company prEmp at reference prRef.
  virtual std::string ComplementoTarefa() { return std::string(); }
  virtual std::string GetTelaEmissaoGuia() { return std::string(); }
  virtual std::string GetSQLEmissaoGuiaImposto(int prEmp, int prRef);

  TTreeView* tvGrupos = nullptr;
  TBotaoBarra_KVT* spPreviaImpressao = nullptr;
  TBotaoBarra_KVT* spConfiguracaoTarefa = nullptr;
  TBotaoBarra_KVT* spConclusaoTarefa = nullptr;

protected:
  TStringList FDicionario;
  std::string FRefInicial;
  std::string FRefFinal;
  int FCodPeriodo = 0;
  TSQLMGR* FConsultaImpostosDAO = nullptr;    // owned (a component of the screen)
  TSQLMGR* FDaoAuxCarregaTreeView = nullptr;  // owned (a component of the screen)
  std::string FTelaRelatorio;

private:
  std::vector<TObjetoTela> FListaObj;
};

}  // namespace escrita
