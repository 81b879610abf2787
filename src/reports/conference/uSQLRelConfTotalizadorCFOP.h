#pragma once
// TSQLRelConfTotalizadorCFOP: the CFOP totaliser. For each company, movement kind (incoming and
// outgoing entries, services, Redução Z readings), nature, payment condition and pair of accounts
// posted, the total accounting value of the lines, with the description of the on-line account kind
// the company's plan keeps for that nature and condition; optionally with each branch's entries,
// exits and services added to its head office. The accounts are those of the line's posting, else
// of its apportionment posting of lowest key.

#include <string>

#include "core/uYKTypes.h"

namespace escrita {

class TComponent;
class TDataSource;
class TDAOFactory;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;
class TfrStatusProcesso;
class TSQLMGR;

class TSQLRelConfTotalizadorCFOP {
public:
  explicit TSQLRelConfTotalizadorCFOP(TComponent* prOwner);
  ~TSQLRelConfTotalizadorCFOP();
  TSQLRelConfTotalizadorCFOP(const TSQLRelConfTotalizadorCFOP&) = delete;
  TSQLRelConfTotalizadorCFOP& operator=(const TSQLRelConfTotalizadorCFOP&) = delete;

  // Fills the company list and the four totals datasets. Refused (Exception, before any statement)
  // without a company selected.
  void Execute();
  // A data source over prDataSet (the company list), the master of the four totals datasets.
  void SetDataSource(TComponent* prDataSet);

  void SetOwner(TComponent* p) { FOwner = p; }
  void SetEmpresa(TEdit_Codigo_Search_KVT* p) { FEmpresa = p; }
  void SetDataIni(TEdit_Date_Padrao_KVT* p) { FDataIni = p; }
  void SetDataFim(TEdit_Date_Padrao_KVT* p) { FDataFim = p; }
  void SetEntrada(bool p) { FEntrada = p; }
  void SetSaida(bool p) { FSaida = p; }
  void SetServico(bool p) { FServico = p; }
  void SetRedz(bool p) { FRedz = p; }
  void SetSomarFilial(bool p) { FSomarFilial = p; }
  void SetTipoServico(TTipoLancExp p) { FTipoServico = p; }
  // A manager handed in replaces the builder's one (which its owner frees) and is freed by the builder.
  void SetDaoDados(TSQLMGR* p) { FDaoDados = p; }

  TSQLMGR* GetDaoDados() const { return FDaoDados; }
  TSQLMGR* GetDaoEntCFOP() const { return FDaoEntCFOP; }
  TSQLMGR* GetDaoSaiCFOP() const { return FDaoSaiCFOP; }
  TSQLMGR* GetDaoSerCFOP() const { return FDaoSerCFOP; }
  TSQLMGR* GetDaoRedzCFOP() const { return FDaoRedzCFOP; }
  TDataSource* GetDataSource() const { return FDataSource; }
  const std::string& GetCodPlanoOnline() const { return FCodPlanoOnline; }

  // The statement of one kind ("ENT", "SAI", "SER", "REDZ") and of the company list.
  std::string GetSQLCFOP(const std::string& prMov) const;
  std::string GetSQLEmpresas() const;
  std::string GetSqlTipoLancamentoServico() const;

private:
  std::string CondEmpresa(const std::string& prAlias) const;
  std::string CondEstendida(const std::string& prAlias) const;
  void SetCodPlanoOnline();
  TSQLMGR* Abre(TSQLMGR*& prDao, const std::string& prSQL, bool prTotais);

  TComponent* FOwner = nullptr;
  TfrStatusProcesso* FStatusBar = nullptr;
  TSQLMGR* FDaoDados = nullptr;
  TSQLMGR* FDaoEntCFOP = nullptr;
  TSQLMGR* FDaoSaiCFOP = nullptr;
  TSQLMGR* FDaoSerCFOP = nullptr;
  TSQLMGR* FDaoRedzCFOP = nullptr;
  TDataSource* FDataSource = nullptr;
  TEdit_Codigo_Search_KVT* FEmpresa = nullptr;
  TEdit_Date_Padrao_KVT* FDataIni = nullptr;
  TEdit_Date_Padrao_KVT* FDataFim = nullptr;
  bool FEntrada = false;
  bool FSaida = false;
  bool FServico = false;
  bool FRedz = false;
  bool FSomarFilial = false;
  TTipoLancExp FTipoServico = txAmbos;
  std::string FCodPlanoOnline;
};

}  // namespace escrita
