#pragma once
// File imports of the real-estate registries of one company: developments and the property units
// of a development, one per line, written through their import records into an import session
// (the line's number is only the session key of a development; a unit takes the next number of
// its development in this run). Address and phone texts are split into their parts here.

#include <memory>
#include <string>

#include "import/realestate/uImportacaoEmpreendimentoPadraoDBMGR.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/DadosEnderecamento.h"

namespace escrita {

class TOKA_EMP_TCADEMPREENDIMENTOMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCADEMPREENDIMENTOMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  // prIntegracao: the rows go into an import session.
  static TOKA_EMP_TCADEMPREENDIMENTOMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

class TOKA_BASE_TCADUNIDIMOBILIARIAMGR : public TDAOFactory {
  KVT_CLASS(TOKA_BASE_TCADUNIDIMOBILIARIAMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  static TOKA_BASE_TCADUNIDIMOBILIARIAMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

// Import record of developments: values not given (-1, "#", -1.0000) are not written.
class TImportacaoCadEmpreendimento {
public:
  TImportacaoCadEmpreendimento() { InicializaVariaveis(); }
  void Inicializa(TComponent* /*prOwner*/) {}
  void SetDaoCADEMPREENDIMENTO(TOKA_EMP_TCADEMPREENDIMENTOMGR* prDao) { FDao = prDao; }
  void InicializaVariaveis();
  void SetCODEMPLay(int v) { FCODEMP = v; }
  void SetCODEMPREENDIMENTOLay(int v) { FCODEMPREENDIMENTO = v; }
  void SetNOMEEMPRELay(const std::string& v) { FNOMEEMPRE = v; }
  void SetTIPOEMPREENDLay(int v) { FTIPOEMPREEND = v; }
  void SetCODNATEMPREENDLay(int v) { FCODNATEMPREEND = v; }
  void SetLOGRADOUROLay(const std::string& v) { FLOGRADOURO = v; }
  void SetENDERECOLay(const std::string& v) { FENDERECO = v; }
  void SetNURMEROLay(const std::string& v) { FNURMERO = v; }
  void SetBAIRROLay(const std::string& v) { FBAIRRO = v; }
  void SetCEPLay(const std::string& v) { FCEP = v; }
  void SetCODCIDLay(int v) { FCODCID = v; }
  void SetCOMPLEMENTOLay(const std::string& v) { FCOMPLEMENTO = v; }
  void SetINDICELay(const std::string& v) { FINDICE = v; }
  void SetANOCONCLUSAOLay(int v) { FANOCONCLUSAO = v; }
  void SetAREATERRENOLay(Currency v) { FAREATERRENO = v; }
  void SetDATAVLRORCLay(TDateTime v) { FDATAVLRORC = v; }
  void SetVLRORCLay(Currency v) { FVLRORC = v; }
  void SetEMAILLay(const std::string& v) { FEMAIL = v; }
  void SetDDDLay(int v) { FDDD = v; }
  void SetTELEFONELay(const std::string& v) { FTELEFONE = v; }
  // Appends and posts the development.
  void SetRegistro();

private:
  TOKA_EMP_TCADEMPREENDIMENTOMGR* FDao = nullptr;
  int FCODEMP, FCODEMPREENDIMENTO, FTIPOEMPREEND, FCODNATEMPREEND, FCODCID, FANOCONCLUSAO, FDDD;
  std::string FNOMEEMPRE, FLOGRADOURO, FENDERECO, FNURMERO, FBAIRRO, FCEP, FCOMPLEMENTO, FINDICE, FEMAIL, FTELEFONE;
  Currency FAREATERRENO, FVLRORC;
  TDateTime FDATAVLRORC;
};

// Import record of property units.
class TImportacaoCadUnidadeImobiliaria {
public:
  TImportacaoCadUnidadeImobiliaria() { InicializaVariaveis(); }
  void Inicializa(TComponent* /*prOwner*/) {}
  void SetDaoCADUNIDIMOBILIARIA(TOKA_BASE_TCADUNIDIMOBILIARIAMGR* prDao) { FDao = prDao; }
  void InicializaVariaveis();
  void SetCODEMPLay(int v) { FCODEMP = v; }
  void SetCODEMPREENDIMENTOLay(int v) { FCODEMPREENDIMENTO = v; }
  void SetNOMEMPREENDIMENTO(const std::string& v) { FNOMEMPREENDIMENTO = v; }
  void SetCODIGOUNIIMOBLay(int v) { FCODIGOUNIIMOB = v; }
  void SetDESCRICAOLay(const std::string& v) { FDESCRICAO = v; }
  void SetLOGRADOUROLay(const std::string& v) { FLOGRADOURO = v; }
  void SetENDERECOLay(const std::string& v) { FENDERECO = v; }
  void SetNURMEROLay(const std::string& v) { FNURMERO = v; }
  void SetBAIRROLay(const std::string& v) { FBAIRRO = v; }
  void SetCODCIDLay(int v) { FCODCID = v; }
  void SetCEPLay(const std::string& v) { FCEP = v; }
  void SetTIPOIMOVELLay(int v) { FTIPOIMOVEL = v; }
  void SetCODTERLay(int v) { FCODTER = v; }
  void SetNomeTer(const std::string& v) { FNomeTer = v; }
  void SetCNPJTer(const std::string& v) { FCNPJTer = v; }
  void SetAREALay(Currency v) { FAREA = v; }
  void SetCOMPLEMENTOLay(const std::string& v) { FCOMPLEMENTO = v; }
  void SetQTDGARAGEMLay(int v) { FQTDGARAGEM = v; }
  void SetQTDDORMITORIOLay(int v) { FQTDDORMITORIO = v; }
  void SetQTDBANHEIROLay(int v) { FQTDBANHEIRO = v; }
  void SetAREACONSTRUIDALay(Currency v) { FAREACONSTRUIDA = v; }
  void SetFRACIDEALLay(Currency v) { FFRACIDEAL = v; }
  void SetEMAILLay(const std::string& v) { FEMAIL = v; }
  void SetDDDUNIDLay(int v) { FDDDUNID = v; }
  void SetTELEFONELay(const std::string& v) { FTELEFONE = v; }
  void SetOptanteRETLay(bool v) { FOptanteRET = v ? 1 : 0; }
  // Whether the unit opts for RET (false until SetOptanteRETLay).
  bool GetOptanteRET() const { return FOptanteRET == 1; }
  void SetDataDoRETLay(int v) { FDataDoRET = v; }
  void SetEnqPMCMV(bool v) { FEnqPMCMV = v ? 1 : 0; }
  void SetContratoAlien(bool v) { FContratoAlien = v ? 1 : 0; }
  void SetRegistro();

private:
  TOKA_BASE_TCADUNIDIMOBILIARIAMGR* FDao = nullptr;
  int FCODEMP, FCODEMPREENDIMENTO, FCODIGOUNIIMOB, FCODCID, FTIPOIMOVEL, FCODTER, FQTDGARAGEM, FQTDDORMITORIO,
      FQTDBANHEIRO, FDDDUNID, FDataDoRET;
  // -1: not given; 0 or 1.
  int FOptanteRET, FEnqPMCMV, FContratoAlien;
  std::string FNOMEMPREENDIMENTO, FDESCRICAO, FLOGRADOURO, FENDERECO, FNURMERO, FBAIRRO, FCEP, FNomeTer, FCNPJTer,
      FCOMPLEMENTO, FEMAIL, FTELEFONE;
  Currency FAREA, FAREACONSTRUIDA, FFRACIDEAL;
};

class TCONTRATO_IMOBILIARIOMGR;

// Import record of real-estate contracts.
class TImportacaoCadContratoImobiliario {
public:
  TImportacaoCadContratoImobiliario() { InicializaVariaveis(); }
  void setDaoCadContratoImobiliario(TCONTRATO_IMOBILIARIOMGR* prDao) { FDao = prDao; }
  void InicializaVariaveis();
  void setCodEmp(int v) { FCodEmp = v; }
  void setCodContratoImobLay(int v) { FChave = v; }
  void setCodEmpreendimentoLay(int v) { FCodEmpreendimento = v; }
  void setNomeEmpreendimento(const std::string& v) { FNomeEmpreendimento = v; }
  void setCodUnidadeImobiliariaLay(int v) { FCodUnidade = v; }
  void setDescricaoUnidade(const std::string& v) { FDescricaoUnidade = v; }
  void setCodVendedor(int v) { FCodVendedor = v; }
  void setNomeVendedor(const std::string& v) { FNomeVendedor = v; }
  void setCNPJ_CPFVendedorLay(const std::string& v) { FCNPJVendedor = v; }
  void setCodComprador(int v) { FCodComprador = v; }
  void setNomeComprador(const std::string& v) { FNomeComprador = v; }
  void setCNPJ_CPFCompradorLay(const std::string& v) { FCNPJComprador = v; }
  void setNumeroContratoLay(const std::string& v) { FNumero = v; }
  void setDataContratoLay(TDateTime v) { FData = v; }
  void setNaturezaTransacaoLay(const std::string& v) { FNatureza = v; }
  void setValorContratoLay(Currency v) { FValor = v; }
  void setValorComissaoLay(Currency v) { FComissao = v; }
  void setDescricaoComplementarLay(const std::string& v) { FDescricao = v; }
  void SetRegistro();

private:
  TCONTRATO_IMOBILIARIOMGR* FDao = nullptr;
  int FCodEmp, FChave, FCodEmpreendimento, FCodUnidade, FCodVendedor, FCodComprador;
  std::string FNomeEmpreendimento, FDescricaoUnidade, FNomeVendedor, FCNPJVendedor, FNomeComprador, FCNPJComprador,
      FNumero, FNatureza, FDescricao;
  TDateTime FData;
  Currency FValor, FComissao;
};

class TImportacaoCadEmpreendimentoMGR : public TImportacaoEmpreendimentoPadraoMGR {
  KVT_CLASS(TImportacaoCadEmpreendimentoMGR, TImportacaoEmpreendimentoPadraoMGR)

public:
  using TImportacaoEmpreendimentoPadraoMGR::TImportacaoEmpreendimentoPadraoMGR;
  ~TImportacaoCadEmpreendimentoMGR() override;
  static TImportacaoCadEmpreendimentoMGR* CreateMgr(TComponent* prOwner);
  void CriaDAONodos() override;

protected:
  void PreencheRegistro(int prChaveSeq) override;

private:
  std::unique_ptr<TImportacaoCadEmpreendimento> FRegistro;
};

class TImportacaoCadUnidadeImobiliariaMGR : public TImportacaoEmpreendimentoPadraoMGR {
  KVT_CLASS(TImportacaoCadUnidadeImobiliariaMGR, TImportacaoEmpreendimentoPadraoMGR)

public:
  using TImportacaoEmpreendimentoPadraoMGR::TImportacaoEmpreendimentoPadraoMGR;
  ~TImportacaoCadUnidadeImobiliariaMGR() override;
  static TImportacaoCadUnidadeImobiliariaMGR* CreateMgr(TComponent* prOwner);
  void CriaDAONodos() override;

protected:
  void PreencheRegistro(int prChaveSeq) override;

private:
  std::unique_ptr<TImportacaoCadUnidadeImobiliaria> FRegistro;
  // The company's RET option, read once per run (-1: not yet read).
  int FOptanteRET = -1;
};

class TImportacaoCadContratoImobMGR : public TImportacaoEmpreendimentoPadraoMGR {
  KVT_CLASS(TImportacaoCadContratoImobMGR, TImportacaoEmpreendimentoPadraoMGR)

public:
  using TImportacaoEmpreendimentoPadraoMGR::TImportacaoEmpreendimentoPadraoMGR;
  ~TImportacaoCadContratoImobMGR() override;
  static TImportacaoCadContratoImobMGR* CreateMgr(TComponent* prOwner);
  void CriaDAONodos() override;

protected:
  void PreencheRegistro(int prChaveSeq) override;

private:
  // Whether the company's unit prUnidade belongs to development prEmpre (names kept for the record).
  bool VinculoUnidade(int prEmpre, int prUnidade);
  std::unique_ptr<TImportacaoCadContratoImobiliario> FRegistro;
  std::string FEmpreendimento, FUnidadeImob;
};

}  // namespace escrita
