#pragma once
// The DAI file of the city of São Paulo: the real-estate contracts a company (and, on request, its
// branches) signed in a period, each with its development, its property unit and the unit's IPTU
// numbers. Fixed-width records: 00 per company, 10 per contract, 20 per further IPTU number.

#include <memory>
#include <string>
#include <vector>

#include "export/uIntegracao_Empresa_DataIniFim_DBMGR.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TStringListWriter;

// A further IPTU number of the contract's unit.
class TRegistro20 {
public:
  void SetNUMERO_IPTU(const std::string& prValor);
  std::string Linha() const;
  std::string FNUMERO_IPTU;
};

// A contract. Each setter stores its value formatted for the file (filled to its width).
class TRegistro10 {
public:
  void SetDATA_TRANSACAO(TDateTime prData);
  // The stored code plus one, as it stands (a code of 9 is written "10").
  void SetCOD_NATUREZA(int prCodigo);
  void SetCOD_SITUACAO(int prCodigo);
  void SetNUMERO_IPTU(const std::string& prValor);
  void SetVALOR_TRANSACAO(const std::string& prValor);
  void SetCEP(const std::string& prValor);
  void SetLOGRADOURO(const std::string& prValor);
  void SetNUMERO(const std::string& prValor);
  void SetCOMPLEMENTO(const std::string& prValor);
  void SetBAIRRO(const std::string& prValor);
  void SetCOD_TIPO_IMOVEL(const std::string& prValor);
  void SetAREA_UTIL_CONSTRUIDA(const std::string& prValor);
  void SetAREA_TOTAL_CONSTRUIDA(const std::string& prValor);
  void SetANO_CONCLUSAO(const std::string& prValor);
  void SetAREA_TERRENO(const std::string& prValor);
  void SetQTD_VAGAS_GARAGEM(const std::string& prValor);
  void SetQTD_DORMITORIOS(const std::string& prValor);
  void SetQTD_BANHEIROS(const std::string& prValor);
  void SetFRACIDEAL(const std::string& prValor);
  std::string Linha() const;

  std::string FDATA_TRANSACAO, FCOD_NATUREZA, FCOD_SITUACAO, FNUMERO_IPTU, FVALOR_TRANSACAO, FCEP, FLOGRADOURO,
      FNUMERO, FCOMPLEMENTO, FBAIRRO, FCOD_TIPO_IMOVEL, FAREA_UTIL_CONSTRUIDA, FAREA_TOTAL_CONSTRUIDA, FANO_CONCLUSAO,
      FAREA_TERRENO, FQTD_VAGAS_GARAGEM, FQTD_DORMITORIOS, FQTD_BANHEIROS, FFRACIDEAL;
  // Not written: the keys the IPTU numbers are read by.
  int FCOD_EMPREENDIMENTO = 0;
  int FCOD_UNIDIMOB = 0;
  std::vector<TRegistro20> FRegistros20;
};

// A company of the file.
class TRegistro00 {
public:
  // prTexto: the CNPJ/CPF as stored; its signs are removed, "1" when fewer than 12 characters remain.
  void SetCPF_CNPJ(const std::string& prTexto);
  void SetRAZAO_SOCIAL(const std::string& prValor);
  // "1": the selected company, "2": a branch.
  void SetMATRIZ_FILIAL(bool prMatriz) { FMATRIZ_FILIAL = prMatriz ? "1" : "2"; }
  // prGeracao: the day the file is generated (year and month of the record).
  std::string Linha(TDateTime prGeracao) const;

  std::string FCOD_EMP;  // not written
  std::string FIND_PF_PJ, FCPF_CNPJ, FRAZAO_SOCIAL, FMATRIZ_FILIAL;
  std::vector<TRegistro10> FRegistros10;
};

class TRegistros00 {
public:
  void SetCodEmp(int prCodEmp) { FCodEmp = prCodEmp; }
  void SetDataFim(TDateTime prData) { FDataFim = prData; }
  // "DAI_SP_" + the selected company's code filled with zeros to six digits + "_" + the end
  // date's yyyymm + ".txt".
  std::string NomeArquivo() const;
  // The lines in order: each company's 00, then each of its contracts' 10 followed by its 20s.
  void Linhas(TStringListWriter& prLista, TDateTime prGeracao) const;
  // Writes the file into prDir (CR LF, Windows-1252), replacing one of that name, whole or not at
  // all; answers its path.
  std::string Exportar(const std::string& prDir, TDateTime prGeracao) const;

  std::vector<TRegistro00> FItens;

private:
  int FCodEmp = 0;
  TDateTime FDataFim;
};

class TExportacaoDAIMGR : public TIntegracao_Empresa_DataIniFim_DBMGR {
  KVT_CLASS(TExportacaoDAIMGR, TIntegracao_Empresa_DataIniFim_DBMGR)

public:
  using TIntegracao_Empresa_DataIniFim_DBMGR::TIntegracao_Empresa_DataIniFim_DBMGR;
  ~TExportacaoDAIMGR() override;

  // ("dmKVTConsulta", "tbTCONTRATO_IMOBILIARIO", "TCONTRATO_IMOBILIARIO", 0, tpTable, "")
  static TExportacaoDAIMGR* CreateMgr(TComponent* prOwner);

  // Include the companies whose head office is the selected one.
  void SetMatrizFilial(bool prValor) { FMatrizFilial = prValor; }
  // The day the file is generated (its records 00 carry its year and month; the default: today).
  void SetDataGeracao(TDateTime prData) { FDataGeracao = prData; }

  // The selected company, the period and the folder from the screen's edits: the file when any
  // contract was found ("Exportação concluída com sucesso!"), else "Não há dados para serem
  // exportados!" and no file. A database error ends the run with it and writes no file.
  void Execute() override;

  // The path written by the last run (empty when none was).
  const std::string& GetArquivoGravado() const { return FArquivoGravado; }

private:
  void CarregaEmpresas(int prCodEmp, TRegistros00& prItens);
  // Answers how many contracts the company gave.
  int CarregaContratos(TRegistro00& prEmpresa, TDateTime prIni, TDateTime prFim, bool prFiltraCidade);
  void CarregaIPTU(int prCodEmp, TRegistro10& prContrato);

  bool FMatrizFilial = false;
  TDateTime FDataGeracao;
  std::string FArquivoGravado;
};

}  // namespace escrita
