#pragma once
// TImportacaoISSIPMDBMgr: the manager of the IPM municipal system's notes (ISS layout code 6). XML
// files, and text files whose first line carries a person-type letter at characters 4 and 103, go
// to the IPM parser; the semicolon-separated text form (note records "10", service items "20", the
// other party "30") is read by the manager itself: each note is gathered with its items, one
// import record is written per service code and handed to the base's layout road. The IPM document
// type of each entry and the IPM tax situation of each item are staged in the IPM complement
// tables with their entry and item.

#include <memory>
#include <string>
#include <vector>

#include "import/nfse/uImportacaoNFSeMGR.h"

namespace escrita {

class TOKA_EMP_TMOVSERCABIPMMGR;
class TOKA_EMP_TMOVSERIPMMGR;
class TOKA_BASE_TTABSITTRIBIPMMGR;
class TImportacaoLancamentoIMP;

// One service code of a note (items of the same code are added up into it).
struct TRegistro20 {
  std::string CODATIV, DESCATIV, TRIBUTOISS;
  int CODSITIPM = -1;
  int CODIBGECIDNOTA = 0;
  Currency ALIQISS, BASEISS, ACREDEDUCOES, VLRRETISS, VLRISS, DESCONTO;
};

// The note being gathered: its record 10, its items by service code and its other party (30).
struct TCarregaRegistro {
  std::string NRDOCINI, NRDOCFIM, SERIE, TipoNF, CGCP, CGCT, CGC, RAZAOSOCIAL, LOG, ENDERECO, NUMERO, COMPL, BAIRRO,
      NOMCID, UF, CEP, TipoParticipante10, TipoParticipante30, FCODAUTENTICACAO;
  int TIPOCGCP = 0, TIPOCGCT = 0, TIPOCGC = 0, CODSITNF = -1;
  TDateTime DTEMISSAO, DATACANC;
  Currency VLRSERV, DESCONTO, VLRIR, VLRRETPIS, VLRRETCOFINS, VLRRETINSS, VLRRETCSOCIAL;
  // The item being read, and the items of the note in the order of their first line.
  TRegistro20 Item;
  std::vector<TRegistro20> FListaReg20;
  bool Pendente = false;  // a record 10 was loaded and the note is not written yet
  // Every value of the note and of the current item cleared, the list emptied.
  void Inicializa() { *this = TCarregaRegistro(); }
  // The current item (with the note's pending discount) added under its service code, or added
  // up into the item of that code; then the current item and the pending discount cleared.
  void SetRegistroR20();
};

class TImportacaoISSIPMDBMgr : public TImportacaoNFSeMGR {
  KVT_CLASS(TImportacaoISSIPMDBMgr, TImportacaoNFSeMGR)

public:
  using TImportacaoNFSeMGR::TImportacaoNFSeMGR;
  ~TImportacaoISSIPMDBMgr() override;
  // A process object without a table; with a file name, the reading of that file is chosen (the
  // IPM parser or the manager's own reader).
  static TImportacaoISSIPMDBMgr* CreateMgr(TComponent* prOwner, const std::string& prArquivo = "");

  bool Inicializa() override;
  // The reading is chosen from the file the dispatcher named when CreateMgr had none.
  void Execute() override;
  // Whether a file goes to the IPM parser: not a ".TXT", or a ".TXT" whose first line has "F" or
  // "J" at characters 4 and 103.
  static bool GetCriaObjCompartilhado(const std::string& prArquivo);
  // "0001401" -> "14.01" (seven characters without a point); any other code unchanged.
  static std::string TrataCodAtividadeIPM(const std::string& prCodigo);
  TOKA_EMP_TMOVSERCABIPMMGR* GetCabISSIPM() const { return FCabISSIPM; }
  TOKA_EMP_TMOVSERIPMMGR* GetItensISSIPM() const { return FItensISSIPM; }

protected:
  void CriaDAONodos() override;
  void GetDadosTXT() override;
  void ValidaArquivo(const std::string& prArquivo) override;
  std::string GetTipoNF(const std::string& prTipo) override { return prTipo; }
  void SetDadosISS() override;
  void CriaDAONodosISS() override;
  void SetAggregatesISS() override;
  void SetDadosISSItens() override;
  std::string GetTratamentoCodATV(const std::string& prCodigo) override { return TrataCodAtividadeIPM(prCodigo); }
  int GetTipoISS() override { return 6; }

private:
  void EscolheLeitura(const std::string& prArquivo);
  bool RegistroValido(const std::string& prLinha, const std::vector<std::string>& prCampos);
  void CarregaRegistro10(const std::vector<std::string>& c);
  void CarregaRegistro20(const std::vector<std::string>& c);
  void CarregaRegistro30(const std::vector<std::string>& c);
  // The note gathered becomes one import record per service code.
  void GravaClientDataSet();
  std::string NumeroNota(const std::vector<std::string>& c) const;
  // The client-notes mode's filter company (FCodEmpOriginalFiltro) as the registry gives it at the
  // period's start, read once per run: CNPJ, name, street type, street, number, complement,
  // district, city, state and CEP; empty without a filter company.
  const std::vector<std::string>& EmpresaFiltro();
  std::vector<std::string> FEmpresaFiltro;
  int FEmpresaFiltroLida = -1;

  TCarregaRegistro FCarregaRegistro;
  bool FImpExp = false;
  int FTipoDoc = 0;
  std::string FNumeroNota;  // of the current note record
  bool FLeituraEscolhida = false;
  bool FQuerParser = false;
  TOKA_EMP_TMOVSERCABIPMMGR* FCabISSIPM = nullptr;   // owned by the entries' manager
  TOKA_EMP_TMOVSERIPMMGR* FItensISSIPM = nullptr;    // owned by the items' manager
  std::unique_ptr<TImportacaoLancamentoIMP> FImportacaoIPM;
  TOKA_BASE_TTABSITTRIBIPMMGR* FSitTribParser = nullptr;  // situations of the parser's notes (owned)
};

}  // namespace escrita
