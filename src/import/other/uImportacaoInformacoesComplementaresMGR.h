#pragma once
// TImportacaoInformacoesComplementaresMGR: texts of complementary information attached to notes
// already stored, from a comma-separated file of exactly 11 values a line (kind E/S, participant's
// CNPJ/CPF, number, date YYYYMMDD, state, series, species, model, nature, code, text). Each text is
// found in the complementary-information registry or staged as a new registry row (its key from the
// application server's key service), and a row attaching it to its note is staged (incoming or
// outgoing notes). A malformed line ends the run with "Arquivo fora do layout padrão!" and nothing
// staged. The staged rows go to the host's review ("TfrImportacaoInformacoesComplementaresTreeView");
// ConfirmaImportacao writes them without a screen, in one transaction.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TComboBox;
class TObjListaDAOConsulta;
class TOKA_BASE_TCADINFCOMMGR;
class TOKA_EMP_TMOVSAIINFCOMMGR;
class TOKA_EMP_TMOVENTINFCOMMGR;
class TSQLMGR;

class TImportacaoInformacoesComplementaresMGR : public TImportacao_EmpresaDataIniFim_Torvane_MGR {
  KVT_CLASS(TImportacaoInformacoesComplementaresMGR, TImportacao_EmpresaDataIniFim_Torvane_MGR)

public:
  // One line of the file.
  struct TDadosArquivo {
    int Linha = 0;
    std::string TipoMovimento, CNPJCFPCliente, Numero, UF, Serie, Especie, Modelo, DescComp;
    int NumeroInt = 0, CodNat = 0, CodInfCom = 0;
    TDateTime Data;
  };
  // A text of the registry met in the run.
  struct TCADINF {
    int BDORDEMINFCOM = 0;
    std::string BDCODINFCOM;
  };

  using TImportacao_EmpresaDataIniFim_Torvane_MGR::TImportacao_EmpresaDataIniFim_Torvane_MGR;
  ~TImportacaoInformacoesComplementaresMGR() override;
  // A process object without a table ("dmKVTConsulta", "TBSQL", "TSQL").
  static TImportacaoInformacoesComplementaresMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  // The note kinds the run takes: item 0 every note, 1 incoming only, 2 outgoing only (handed, not
  // owned; without one, every note).
  void SetTipoNota(TComboBox* prCombo) { FTipoNota = prCombo; }

  void Execute() override;
  // The registry manager and the two per-note managers (a previous run's freed first).
  void CriaDAONodos() override;
  // The review with [registry, outgoing, incoming] managers.
  void ChamaProcessoTreeView() override;

  // Without a screen: the new registry texts and the per-note rows of the notes found written in one
  // transaction (a failure writes nothing and raises); the rows of notes not found are told and kept
  // out. Answers the per-note rows written.
  int ConfirmaImportacao();

  TOKA_BASE_TCADINFCOMMGR* GetCadInfComplementares() const { return FCadInfComDAO; }
  TOKA_EMP_TMOVSAIINFCOMMGR* GetInfComSaidas() const { return FSaiInfComDAO; }
  TOKA_EMP_TMOVENTINFCOMMGR* GetInfComEntradas() const { return FEntInfComDAO; }
  bool GetArquivoErrado() const { return FArquivoErrado; }
  int GetLinhasLidas() const { return FLinhasLidas; }
  bool GetInterrompido() const { return FInterrompido; }

private:
  void Libera();
  // Reads one line into prDados; false (the reason in prMotivo) when it is not of the layout.
  bool LeLinha(const std::string& prLinha, TDadosArquivo& prDados, std::string& prMotivo);
  void SetDAOInformacaoComplementar(const TDadosArquivo& prDados);
  void AdicionaCadastro(int& prK, int& prC, const std::string& prTexto, int prCodEmp, bool prEdicao);
  int GetSQLNotaInfComp(const TDadosArquivo& prDados);
  void PreencheDadosMovInfCom(const TDadosArquivo& prDados, int prNota, int prC, int prK, const std::string& prTexto);

  TComboBox* FTipoNota = nullptr;  // handed
  TObjListaDAOConsulta* FObjListaDAOConsulta = nullptr;  // owned
  TOKA_BASE_TCADINFCOMMGR* FCadInfComDAO = nullptr;       // owned
  TOKA_EMP_TMOVSAIINFCOMMGR* FSaiInfComDAO = nullptr;     // owned
  TOKA_EMP_TMOVENTINFCOMMGR* FEntInfComDAO = nullptr;     // owned
  std::unique_ptr<TSQLMGR> FSQL;                           // the run's note searches
  std::vector<TDadosArquivo> FLinhas;
  std::map<std::string, TCADINF> FDicionario;
  std::set<int> FChavesEditadas;  // registry keys staged for stored rows (not written again)
  bool FArquivoErrado = false;
  bool FInterrompido = false;
  int FLinhasLidas = 0;
};

}  // namespace escrita
