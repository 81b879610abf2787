#include "import/realestate/uImportacaoCadImobiliario.h"

#include <cctype>

#include "import/realestate/uCONTRATO_IMOBILIARIODBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoCadImobiliario_ {

const Currency cCadNaoInformado = Currency::Parse("-1");

bool CadSoDigitos(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!std::isdigit(c)) return false;
  return true;
}

// The area code as an integer; -1 when it is not one.
int CadDDD(const std::string& s) { return CadSoDigitos(s) && s.size() <= 4 ? std::stoi(s) : -1; }

// An empty text is not written either (the column stays empty).
void CadTexto(TDAOFactory& d, const char* prCampo, const std::string& v) {
  if (v != "#" && !v.empty()) d.FN(prCampo).SetAsString(v);
}
void CadInteiro(TDAOFactory& d, const char* prCampo, int v) {
  if (v != -1) d.FN(prCampo).SetAsInteger(v);
}
void CadValor(TDAOFactory& d, const char* prCampo, Currency v) {
  if (v > cCadNaoInformado) d.FN(prCampo).SetAsCurrency(v);
}
void CadSim(TDAOFactory& d, const char* prCampo, int v) {
  if (v >= 0) d.FN(prCampo).SetAsString(v ? "TRUE" : "FALSE");
}

}  // namespace uImportacaoCadImobiliario_

using namespace uImportacaoCadImobiliario_;

// ---- registries ------------------------------------------------------------------------------------

TOKA_EMP_TCADEMPREENDIMENTOMGR* TOKA_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                      bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TCADEMPREENDIMENTOMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TCADEMPREENDIMENTO", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Empreendimentos imobiliários");
  return w;
}

TOKA_BASE_TCADUNIDIMOBILIARIAMGR* TOKA_BASE_TCADUNIDIMOBILIARIAMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_BASE_TCADUNIDIMOBILIARIAMGR>(
      prOwner, LigacaoTabela("OKA_BASE_TCADUNIDIMOBILIARIA", prCad, prIntegracao));
  w->SetDescricaoTreeViewImportacao("Unidades imobiliárias");
  return w;
}

// ---- import records --------------------------------------------------------------------------------

void TImportacaoCadEmpreendimento::InicializaVariaveis() {
  FCODEMP = FCODEMPREENDIMENTO = FTIPOEMPREEND = FCODNATEMPREEND = FCODCID = FANOCONCLUSAO = FDDD = -1;
  FNOMEEMPRE = FLOGRADOURO = FENDERECO = FNURMERO = FBAIRRO = FCEP = FCOMPLEMENTO = FINDICE = FEMAIL = FTELEFONE = "#";
  FAREATERRENO = FVLRORC = cCadNaoInformado;
  FDATAVLRORC = TDateTime(-1.0);
}

void TImportacaoCadEmpreendimento::SetRegistro() {
  if (!FDao) return;
  TDAOFactory& d = *FDao;
  d.Append();
  CadInteiro(d, "BDCODEMP", FCODEMP);
  CadInteiro(d, "BDCODEMPREENDIMENTO", FCODEMPREENDIMENTO);
  CadTexto(d, "BDNOMEEMPRE", FNOMEEMPRE);
  CadInteiro(d, "BDTIPOEMPREEND", FTIPOEMPREEND);
  CadInteiro(d, "BDCODNATEMPREEND", FCODNATEMPREEND);
  CadTexto(d, "BDLOGRADOURO", FLOGRADOURO);
  CadTexto(d, "BDENDERECO", FENDERECO);
  CadTexto(d, "BDNURMERO", FNURMERO);
  CadTexto(d, "BDBAIRRO", FBAIRRO);
  CadTexto(d, "BDCEP", FCEP);
  CadInteiro(d, "BDCODCID", FCODCID);
  CadTexto(d, "BDCOMPLEMENTO", FCOMPLEMENTO);
  CadTexto(d, "BDINDICE", FINDICE);
  CadInteiro(d, "BDANOCONCLUSAO", FANOCONCLUSAO);
  CadValor(d, "BDAREATERRENO", FAREATERRENO);
  // A date is written only when it is one (0 is the reading of an impossible date).
  if (FDATAVLRORC.Value > 0) d.FN("BDDATAVLRORC").SetAsDateTime(FDATAVLRORC);
  CadValor(d, "BDVLRORC", FVLRORC);
  CadTexto(d, "BDEMAIL", FEMAIL);
  CadInteiro(d, "BDDDD", FDDD);
  CadTexto(d, "BDTELEFONE", FTELEFONE);
  d.Post();
}

void TImportacaoCadUnidadeImobiliaria::InicializaVariaveis() {
  FCODEMP = FCODEMPREENDIMENTO = FCODIGOUNIIMOB = FCODCID = FTIPOIMOVEL = FCODTER = FQTDGARAGEM = FQTDDORMITORIO =
      FQTDBANHEIRO = FDDDUNID = FDataDoRET = -1;
  FOptanteRET = FEnqPMCMV = FContratoAlien = -1;
  FNOMEMPREENDIMENTO = FDESCRICAO = FLOGRADOURO = FENDERECO = FNURMERO = FBAIRRO = FCEP = FNomeTer = FCNPJTer =
      FCOMPLEMENTO = FEMAIL = FTELEFONE = "#";
  FAREA = FAREACONSTRUIDA = FFRACIDEAL = cCadNaoInformado;
}

void TImportacaoCadUnidadeImobiliaria::SetRegistro() {
  if (!FDao) return;
  TDAOFactory& d = *FDao;
  d.Append();
  CadInteiro(d, "BDCODEMP", FCODEMP);
  CadInteiro(d, "BDCODEMPREENDIMENTO", FCODEMPREENDIMENTO);
  CadInteiro(d, "BDCODIGOUNIIMOB", FCODIGOUNIIMOB);
  CadTexto(d, "BDDESCRICAO", FDESCRICAO);
  CadTexto(d, "BDLOGRADOURO", FLOGRADOURO);
  CadTexto(d, "BDENDERECO", FENDERECO);
  CadTexto(d, "BDNURMERO", FNURMERO);
  CadTexto(d, "BDBAIRRO", FBAIRRO);
  CadInteiro(d, "BDCODCID", FCODCID);
  CadTexto(d, "BDCEP", FCEP);
  CadInteiro(d, "BDTIPOIMOVEL", FTIPOIMOVEL);
  CadInteiro(d, "BDCODTER", FCODTER);
  CadValor(d, "BDAREA", FAREA);
  CadTexto(d, "BDCOMPLEMENTO", FCOMPLEMENTO);
  CadInteiro(d, "BDQTDGARAGEM", FQTDGARAGEM);
  CadInteiro(d, "BDQTDDORMITORIO", FQTDDORMITORIO);
  CadInteiro(d, "BDQTDBANHEIRO", FQTDBANHEIRO);
  CadValor(d, "BDAREACONSTRUIDA", FAREACONSTRUIDA);
  CadValor(d, "BDFRACIDEAL", FFRACIDEAL);
  CadTexto(d, "BDEMAIL", FEMAIL);
  CadInteiro(d, "BDDDDUNID", FDDDUNID);
  CadTexto(d, "BDTELEFONE", FTELEFONE);
  CadSim(d, "BDOPTANTERET", FOptanteRET);
  CadInteiro(d, "BDDATADORET", FDataDoRET);
  CadSim(d, "BDENQPMCMV", FEnqPMCMV);
  CadSim(d, "BDCONTRATOALIEN", FContratoAlien);
  d.Post();
}

void TImportacaoCadContratoImobiliario::InicializaVariaveis() {
  FCodEmp = FChave = FCodEmpreendimento = FCodUnidade = FCodVendedor = FCodComprador = -1;
  FNomeEmpreendimento = FDescricaoUnidade = FNomeVendedor = FCNPJVendedor = FNomeComprador = FCNPJComprador = FNumero =
      FNatureza = FDescricao = "#";
  FData = TDateTime(-1.0);
  FValor = FComissao = cCadNaoInformado;
}

void TImportacaoCadContratoImobiliario::SetRegistro() {
  if (!FDao) return;
  TDAOFactory& d = *FDao;
  d.Append();
  CadInteiro(d, "BDCODEMP", FCodEmp);
  CadInteiro(d, "BDCHAVE", FChave);
  CadInteiro(d, "BDCODEMPREENDIMENTO", FCodEmpreendimento);
  CadInteiro(d, "BDCODIGOUNIIMOB", FCodUnidade);
  CadInteiro(d, "BDCODVENDEDOR", FCodVendedor);
  CadInteiro(d, "BDCODCOMPRADOR", FCodComprador);
  CadTexto(d, "BDNRCONTRATO", FNumero);
  if (FData.Value > 0) d.FN("BDDTCONTRATO").SetAsDateTime(FData);
  CadTexto(d, "BDNATTRANS", FNatureza);
  CadValor(d, "BDVLRCONTRATO", FValor);
  CadValor(d, "BDVLRCOMISSAO", FComissao);
  CadTexto(d, "BDDESCCOMP", FDescricao);
  d.Post();
}

// ---- the file imports ------------------------------------------------------------------------------

TImportacaoCadEmpreendimentoMGR::~TImportacaoCadEmpreendimentoMGR() = default;

TImportacaoCadEmpreendimentoMGR* TImportacaoCadEmpreendimentoMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoCadEmpreendimentoMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

void TImportacaoCadEmpreendimentoMGR::CriaDAONodos() {
  FDescricaoImportacao = "empreendimentos imobiliários";
  FRegistro.reset();
  TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos();
  auto* wMgr = TOKA_EMP_TCADEMPREENDIMENTOMGR::CreateMgr(this, false, true);
  FDAO = wMgr;
  FRegistro = std::make_unique<TImportacaoCadEmpreendimento>();
  FRegistro->Inicializa(this);
  FRegistro->SetDaoCADEMPREENDIMENTO(wMgr);
}

void TImportacaoCadEmpreendimentoMGR::PreencheRegistro(int prChaveSeq) {
  TImportacaoCadEmpreendimento& r = *FRegistro;
  r.InicializaVariaveis();
  // The values first: a field that is not what its position holds refuses the line.
  const int wCid = GetIntArray(7), wNat = GetIntArray(2), wTipo = GetIntArray(1), wAno = GetIntArray(10);
  const Currency wArea = GetCurrArray(11), wVlr = GetCurrArray(13);
  const TDateTime wData = GetDateArray(12);
  if (GetLinhaComErro()) return;
  r.SetCODEMPLay(FCodEmp);
  // The line's number is the development's key in the session; confirmation gives the final code.
  r.SetCODEMPREENDIMENTOLay(prChaveSeq);
  r.SetCODCIDLay(wCid);
  r.SetCODNATEMPREENDLay(wNat);
  r.SetINDICELay(GetStrArray(9));
  r.SetTIPOEMPREENDLay(wTipo);
  TDadosFoneFax f;
  if (GetStrArray(15) != "#") {
    f.SetDadosFoneFax(GetFoneArray(15));
    r.SetDDDLay(CadDDD(f.FDDDFone));
    r.SetTELEFONELay(f.FFone);
  }
  r.SetNOMEEMPRELay(GetStrArray(0));
  r.SetCEPLay(GetCEPArray(6));
  TDadosEnderecamento e;
  const std::string wEndereco = GetStrArray(3);
  e.SetDadosEnderecamento(wEndereco == "#" ? std::string() : wEndereco);
  r.SetLOGRADOUROLay(e.FLogradouro);
  r.SetENDERECOLay(e.FEndereco);
  r.SetNURMEROLay(GetStrArray(4));
  r.SetCOMPLEMENTOLay(GetStrArray(8));
  r.SetBAIRROLay(GetStrArray(5));
  r.SetEMAILLay(GetStrArray(14));
  r.SetANOCONCLUSAOLay(wAno);
  if (GetStrArray(11) != "#") r.SetAREATERRENOLay(wArea);
  r.SetDATAVLRORCLay(wData);
  if (GetStrArray(13) != "#") r.SetVLRORCLay(wVlr);
  r.SetRegistro();
}

TImportacaoCadUnidadeImobiliariaMGR::~TImportacaoCadUnidadeImobiliariaMGR() = default;

TImportacaoCadUnidadeImobiliariaMGR* TImportacaoCadUnidadeImobiliariaMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoCadUnidadeImobiliariaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

void TImportacaoCadUnidadeImobiliariaMGR::CriaDAONodos() {
  FDescricaoImportacao = "unidades imobiliárias";
  FRegistro.reset();
  FOptanteRET = -1;
  TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos();
  auto* wMgr = TOKA_BASE_TCADUNIDIMOBILIARIAMGR::CreateMgr(this, false, true);
  FDAO = wMgr;
  FRegistro = std::make_unique<TImportacaoCadUnidadeImobiliaria>();
  FRegistro->Inicializa(this);
  FRegistro->SetDaoCADUNIDIMOBILIARIA(wMgr);
}

void TImportacaoCadUnidadeImobiliariaMGR::PreencheRegistro(int /*prChaveSeq*/) {
  TImportacaoCadUnidadeImobiliaria& r = *FRegistro;
  r.InicializaVariaveis();
  r.SetCODEMPLay(FCodEmp);
  if (FOptanteRET < 0) {
    TTextoSQL w("select BDOPTANTERET from TEMPRESAS where BDCODEMP = ");
    w << FCodEmp;
    const auto l = Conexao().ConsultaSQL(w.Texto());
    FOptanteRET = !l.empty() && !l[0][0].IsNull() && SameText(Trim(l[0][0].AsString()), "TRUE") ? 1 : 0;
  }
  const int wCid = GetIntArray(7), wTipo = GetIntArray(9), wGar = GetIntArray(13), wDorm = GetIntArray(14),
            wBan = GetIntArray(15);
  const Currency wArea = GetCurrArray(11), wConstr = GetCurrArray(16), wFrac = GetCurrArray(17);
  TDadosFoneFax f;
  f.SetDadosFoneFax(GetStrArray(19) == "#" ? std::string() : GetStrArray(19));
  // An area code that is not a number is an error of its line; the run goes on.
  if (!f.FDDDFone.empty() && CadDDD(f.FDDDFone) < 0)
    ErroLinha("o código de área \"" + f.FDDDFone + "\" do telefone não é um número.");
  if (GetLinhaComErro()) return;
  const TDadosEmpre* e = GetEmpreendimento(GetStrArray(0), GetStrArray(1), GetStrArray(2));
  if (!e)
    return Recusa("Unidade imobiliária \"" + GetStrArray(3) + "\"",
                  " - Empreendimento " + GetStrArray(0) + " não encontrado!");
  r.SetCODEMPREENDIMENTOLay(e->FCodigo);
  r.SetNOMEMPREENDIMENTO(e->FNome);
  const std::string wContador = std::to_string(e->FCodigo) + "." + e->FNome;
  r.SetCODIGOUNIIMOBLay(GetOrdemSeq(wContador));
  ConsomeOrdem(wContador);
  if (GetStrArray(10) != "#")
    if (const TDadosTerceiro* t = GetTerceiro(GetStrArray(10))) {
      r.SetCODTERLay(t->FCodigo);
      r.SetNomeTer(t->FNome);
      r.SetCNPJTer(t->FCNPJ);
    }
  r.SetCODCIDLay(wCid);
  r.SetDESCRICAOLay(GetStrArray(3));
  TDadosEnderecamento d;
  d.SetDadosEnderecamento(GetStrArray(4) == "#" ? std::string() : GetStrArray(4));
  r.SetLOGRADOUROLay(d.FLogradouro);
  r.SetENDERECOLay(GetStrArray(4));
  r.SetNURMEROLay(GetStrArray(5));
  r.SetCOMPLEMENTOLay(GetStrArray(12));
  r.SetCEPLay(GetCEPArray(8));
  if (!f.FDDDFone.empty()) r.SetDDDUNIDLay(CadDDD(f.FDDDFone));
  if (!f.FFone.empty()) r.SetTELEFONELay(f.FFone);
  r.SetEMAILLay(GetStrArray(18));
  r.SetBAIRROLay(GetStrArray(6));
  r.SetTIPOIMOVELLay(wTipo);
  if (GetStrArray(11) != "#") r.SetAREALay(wArea);
  if (GetStrArray(16) != "#") r.SetAREACONSTRUIDALay(wConstr);
  r.SetQTDGARAGEMLay(wGar);
  r.SetQTDDORMITORIOLay(wDorm);
  r.SetQTDBANHEIROLay(wBan);
  if (GetStrArray(17) != "#") r.SetFRACIDEALLay(wFrac);
  if (FOptanteRET == 1) {
    r.SetOptanteRETLay(GetBoolArray(20));
    if (r.GetOptanteRET()) {
      r.SetDataDoRETLay(GetRefArray(21));
      r.SetEnqPMCMV(GetBoolArray(22));
      r.SetContratoAlien(GetBoolArray(23));
    }
  }
  r.SetRegistro();
}

TImportacaoCadContratoImobMGR::~TImportacaoCadContratoImobMGR() = default;

TImportacaoCadContratoImobMGR* TImportacaoCadContratoImobMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoCadContratoImobMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

void TImportacaoCadContratoImobMGR::CriaDAONodos() {
  FDescricaoImportacao = "contratos imobiliários";
  FRegistro.reset();
  TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos();
  auto* wMgr = TCONTRATO_IMOBILIARIOMGR::CreateMgrImportacao(this);
  FDAO = wMgr;
  FRegistro = std::make_unique<TImportacaoCadContratoImobiliario>();
  FRegistro->setDaoCadContratoImobiliario(wMgr);
}

bool TImportacaoCadContratoImobMGR::VinculoUnidade(int prEmpre, int prUnidade) {
  FEmpreendimento.clear();
  FUnidadeImob.clear();
  TTextoSQL w("select first 1 e.BDNOMEEMPRE, u.BDDESCRICAO from OKA_BASE_TCADUNIDIMOBILIARIA u inner join "
              "OKA_EMP_TCADEMPREENDIMENTO e on (e.BDCODEMP = u.BDCODEMP and e.BDCODEMPREENDIMENTO = "
              "u.BDCODEMPREENDIMENTO) where u.BDCODEMP = ");
  w << FCodEmp << " and u.BDCODEMPREENDIMENTO = " << prEmpre << " and u.BDCODIGOUNIIMOB = " << prUnidade;
  const auto l = Conexao().ConsultaSQL(w.Texto());
  if (l.empty()) return false;
  FEmpreendimento = l[0][0].IsNull() ? std::string() : l[0][0].AsString();
  FUnidadeImob = l[0][1].IsNull() ? std::string() : l[0][1].AsString();
  return true;
}

void TImportacaoCadContratoImobMGR::PreencheRegistro(int prChaveSeq) {
  TImportacaoCadContratoImobiliario& r = *FRegistro;
  r.InicializaVariaveis();
  r.setCodEmp(FCodEmp);
  // The line's number is the contract's key in the session; confirmation gives the final key.
  r.setCodContratoImobLay(prChaveSeq);
  const int wEmpre = GetIntArray(1), wUnidade = GetIntArray(2);
  const Currency wValor = GetCurrArray(8), wComissao = GetCurrArray(9);
  if (GetLinhaComErro()) return;
  if (!VinculoUnidade(wEmpre, wUnidade)) {
    Recusa("", "Empreendimento: " + std::to_string(wEmpre) + " e unidade imobiliária: " + std::to_string(wUnidade) +
                   " não vinculados");
    return;
  }
  r.setCodEmpreendimentoLay(wEmpre);
  r.setNomeEmpreendimento(FEmpreendimento);
  r.setCodUnidadeImobiliariaLay(wUnidade);
  r.setDescricaoUnidade(FUnidadeImob);
  const TDadosTerceiro* v = GetStrArray(3) != "#" ? GetTerceiro(GetStrArray(3)) : nullptr;
  if (!v) return Recusa("", "Vendedor/Locador não encontrado");
  r.setCodVendedor(v->FCodigo);
  r.setNomeVendedor(v->FNome);
  r.setCNPJ_CPFVendedorLay(v->FCNPJ);
  const TDadosTerceiro* c = GetStrArray(4) != "#" ? GetTerceiro(GetStrArray(4)) : nullptr;
  if (!c) return Recusa("", "Comprador/Locatário não encontrado");
  r.setCodComprador(c->FCodigo);
  r.setNomeComprador(c->FNome);
  r.setCNPJ_CPFCompradorLay(c->FCNPJ);
  if (GetStrArray(5) == "#") return Recusa("", "Número do contrato não pode ser vazio");
  r.setNumeroContratoLay(GetStrArray(5));
  if (GetStrArray(6) == "#") return Recusa("", "Registro: " + std::to_string(prChaveSeq) + ": Data não informada");
  const TDateTime wData = GetDateArray(6);
  if (!(wData.Value > 0))
    return Recusa("", "Registro: " + std::to_string(prChaveSeq) + ": Formato de data inválido");
  r.setDataContratoLay(wData);
  const std::string wNatureza = GetStrArray(7);
  if (wNatureza == "#") return Recusa("", "Natureza de transação não pode ser vazia");
  r.setNaturezaTransacaoLay(wNatureza == "1" ? "0" : wNatureza == "2" ? "1" : wNatureza);
  if (GetStrArray(8) != "#") r.setValorContratoLay(wValor);
  if (GetStrArray(9) != "#") r.setValorComissaoLay(wComissao);
  r.setDescricaoComplementarLay(GetStrArray(10));
  r.SetRegistro();
}

}  // namespace escrita
