#pragma once
// The registry text imports: comma-separated files of complementary-information texts (code, text)
// into the complementary-information registry, and of observations (export code, text, kind) into
// the observation registry. Each stages its rows in the registry's session table, in packets, and
// hands them to the host's review, where they are confirmed (the registry's merge: a text already
// registered is updated, never doubled). A line with fewer values than its layout asks for is
// refused with its number; blank lines are skipped.
// - TImportacaoCadInfComplementaresMGR: complementary information (origin 129; the company only
//   when above 0, else the row is shared); the same code and text twice in a packet staged once;
// - TImportacaoCadObservacaoMGR: observations (origin 128), coded 1, 2 ... by the run's non-blank
//   lines; a second line of the same text in a packet updates the first one's row.

#include <set>
#include <string>
#include <vector>

#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"

namespace escrita {

class TObjListaDAOConsulta;
class TOKA_BASE_TCADINFCOMMGR;
class TImportacaoInfComplementar;
class TObservacaoMGR;
class TImportacaoObservacao;

// The run both registry imports share: the lines read, the refused ones told with their number, the
// packets sent, the review or "Não há dados a serem importados!".
class TImportacaoCadTextoMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoCadTextoMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  using TImportacao_EmpresaDataIniFim_Torvane_MGR::TImportacao_EmpresaDataIniFim_Torvane_MGR;

  void Execute() override;
  // The review with the registry manager's staged rows (screen GetTelaRevisao()), else the
  // no-data message (unless the run is unattended).
  void ChamaProcessoTreeView() override;

  int GetLinhasLidas() const { return FLinhasLidas; }
  // The rows staged in the run's session (sent packets included).
  int GetLinhasPreparadas() const;
  bool GetInterrompido() const { return FInterrompido; }

protected:
  virtual TDAOFactory* GetRegistroDAO() const = 0;
  virtual std::string GetTelaRevisao() const = 0;
  virtual std::string GetRotulo() const = 0;
  // The values a line needs; fewer refuse it.
  virtual size_t GetValoresMinimos() const = 0;
  // Stages one line (its values with quotes removed); a reason refuses it.
  virtual std::string SetDados(int prLinha, const std::vector<std::string>& prValores) = 0;
  // The packet was sent: what the run keeps of it goes.
  virtual void PacoteEnviado() {}
  // A non-blank line is next (before it is checked).
  virtual void LinhaNaoVazia() {}
  void EnviaPacote();

  int FContadorPacote = 0;
  int FLinhasLidas = 0;
  bool FInterrompido = false;
};

class TImportacaoCadInfComplementaresMGR : public TImportacaoCadTextoMGR {
  KVT_CLASS(TImportacaoCadInfComplementaresMGR, TImportacaoCadTextoMGR)

public:
  using TImportacaoCadTextoMGR::TImportacaoCadTextoMGR;
  ~TImportacaoCadInfComplementaresMGR() override;
  // A process object without a table ("dmKVTConsulta", "TBSQL", "TSQL").
  static TImportacaoCadInfComplementaresMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // The registry manager on its session table (packets of 4,000 rows) and its writer (a previous
  // run's freed first).
  void CriaDAONodos() override;
  TOKA_BASE_TCADINFCOMMGR* GetCadInfComplementares() const { return FCadInfComDAO; }

protected:
  TDAOFactory* GetRegistroDAO() const override;
  std::string GetTelaRevisao() const override { return "TfrImportacaoCadInfComplementaresTreeView"; }
  std::string GetRotulo() const override { return "Extraindo informações complementares, aguarde..."; }
  size_t GetValoresMinimos() const override { return 2; }
  std::string SetDados(int prLinha, const std::vector<std::string>& prValores) override;
  void PacoteEnviado() override { FNoPacote.clear(); }

private:
  void Libera();
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;    // owned
  TOKA_BASE_TCADINFCOMMGR* FCadInfComDAO = nullptr;        // owned
  TImportacaoInfComplementar* FImportacaoInfCom = nullptr;  // owned
  std::set<std::string> FNoPacote;                         // code and text of the packet's rows
};

class TImportacaoCadObservacaoMGR : public TImportacaoCadTextoMGR {
  KVT_CLASS(TImportacaoCadObservacaoMGR, TImportacaoCadTextoMGR)

public:
  using TImportacaoCadTextoMGR::TImportacaoCadTextoMGR;
  ~TImportacaoCadObservacaoMGR() override;
  static TImportacaoCadObservacaoMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;
  // The observation manager on its session table (packets of 2,000 rows) and its writer.
  void CriaDAONodos() override;
  // While confirming: the observation manager's rows merged into the registry on the server.
  void AtualizarDadosTabelasTemporarias() override;
  TObservacaoMGR* GetObservacoes() const { return FObservacaoDAO; }

protected:
  TDAOFactory* GetRegistroDAO() const override;
  std::string GetTelaRevisao() const override { return "TfrImportacaoCadObservacaoTreeView"; }
  std::string GetRotulo() const override { return "Extraindo observações, aguarde..."; }
  size_t GetValoresMinimos() const override { return 3; }
  std::string SetDados(int prLinha, const std::vector<std::string>& prValores) override;
  void LinhaNaoVazia() override { ++FCodigoObservacao; }

private:
  void Libera();
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;  // owned
  TObservacaoMGR* FObservacaoDAO = nullptr;              // owned
  TImportacaoObservacao* FImportacaoObs = nullptr;       // owned
  int FCodigoObservacao = 0;
};

}  // namespace escrita
