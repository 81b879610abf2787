// The complements of the SPED importer's goods documents: the complementary information C110 with
// its processes, collection documents, referenced documents, coupons, places and CF-e (C111 to
// C116), the import documents C120, the installments C140/C141, the transport volumes C160, and the
// observations and adjustments C195/C197 and D195/D197 of the current document. The managers hang
// on the headers of their side: entries are written by the review with their headers, exits go to
// the exits' session with their packet.

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

#include "assessment/subassessment/uImportacaoAjuste1921.h"
#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TC171ENT.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAOC177.h"
#include "entries/items/uOKA_EMP_TMOVPROSAIC178.h"
#include "entries/items/uOKA_EMP_TOPMEDPADRAO.h"
#include "entries/sped/OKA_EMP_TMOVCUPOMREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVCUPREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/uImportacaoLancamento1250.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TD195.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "entries/sped/uOKA_EMP_TMOVC180_C380_1250DBMGR.h"
#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"
#include "entries/sped/uOKA_EMP_TMOVSAIVLTRAN.h"
#include "entries/sped/uOKA_EMP_TMOVSTC176DBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDICMSCONFPADRAODBMGR.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTIMP.h"
#include "entries/taxes/uOKA_EMP_TMOVENTANTPR.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uParcelasAutomaticasImportacao.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "import/writers/uImportacaoC195Padrao.h"
#include "import/writers/uImportacaoC197Padrao.h"
#include "import/writers/uImportacaoD195Padrao.h"
#include "import/writers/uImportacaoMovEntC120.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "import/writers/uImportacaoMovSaiC160.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoBens.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"
#include "simples/uAtualizacaoBasesSNDBMGR.h"

namespace escrita {

namespace uImportacaoSpedMGRComplementos_ {

// Characters kept of a C110 text and of an observation or adjustment description.
constexpr int cTamanhoInfCom = 5000;
constexpr int cTamanhoDescricao = 255;
// Observation origin of the adjustments the system generates for a rate differential.
constexpr int cTipoDiferencialAliquota = 142;

// An integer field that must be a number: a text that is none raises.
int InteiroEstrito(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty() || t.size() > 9 || t.find_first_not_of("0123456789") != std::string::npos)
    throw EConvertError("'" + t + "' não é um número inteiro válido");
  return std::atoi(t.c_str());
}

// A date field into the row's column (nothing for a blank field).
void DataNaColuna(TDAOFactory* prDAO, const char* prColuna, const std::string& prTexto) {
  const TDateTime d = TImportacaoSpedMGR::GetDataFormatada(Trim(prTexto));
  if (d.Value > 0)
    if (TField* f = prDAO->FindField(prColuna)) f->SetAsDateTime(d);
}

void TextoNaColuna(TDAOFactory* prDAO, const char* prColuna, const std::string& prTexto) {
  if (TField* f = prDAO->FindField(prColuna))
    f->SetAsString(f->Size() > 0 ? CortaTextoUtf8(prTexto, f->Size()) : prTexto);
}

void InteiroNaColuna(TDAOFactory* prDAO, const char* prColuna, int prValor) {
  if (TField* f = prDAO->FindField(prColuna)) f->SetAsInteger(prValor);
}

// The first answer row of a lookup, empty when none.
std::vector<Variant> Consulta(const TTextoSQL& prSQL) {
  auto l = TConexaoBanco::Atual().ConsultaSQL(prSQL.Texto());
  return l.empty() ? std::vector<Variant>{} : l.front();
}

// A CPF/CNPJ of the file as the registry keeps it (empty stays empty).
std::string DocumentoFormatado(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  return t.empty() ? t : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(t);
}

// An integer or amount of a product-line complement: -1 (not given) when blank or not a number.
int InteiroOuNada(const std::string& prTexto) { return TImportacaoSpedMGR::GetValorInt(prTexto, -1); }
Currency MoedaOuNada(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty() || t.find_first_not_of("0123456789,.-") != std::string::npos) return Currency(-1);
  return TImportacaoSpedMGR::GetValorCurr(t);
}
double RealOuNada(const std::string& prTexto) { return MoedaOuNada(prTexto).ToDouble(); }
TDateTime DataOuNada(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  return t.empty() ? TDateTime(-1.0) : TImportacaoSpedMGR::GetDataFormatada(t);
}

// The state abbreviation of a company (empty when unknown).
std::string SiglaUFEmpresa(int prCodEmp) {
  TTextoSQL q(
      "SELECT U.BDSIGLAUF FROM TEMPRESAS E LEFT JOIN TCIDADE C ON C.BDCODCID = E.BDCODCID JOIN TUF U ON "
      "U.BDCODUF = COALESCE(E.BDCODUF, C.BDCODUF) WHERE E.BDCODEMP = ");
  q << prCodEmp;
  const auto l = Consulta(q);
  return l.empty() ? std::string() : Trim(l[0].AsStringDef());
}

// Whether the company keeps the file's C197/D197 after a state adjustment-code plan: its registry
// mark "TRUE" (a database without the mark keeps none).
bool MantemAjustesAposPlano(int prCodEmp) {
  TTextoSQL c(
      "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TEMPRESAS' AND "
      "RDB$FIELD_NAME = 'BDMANTERC197CATSP'");
  if (TConexaoBanco::Atual().ValorSQL(c.Texto()).AsInteger() == 0) return false;
  TTextoSQL q("SELECT BDMANTERC197CATSP FROM TEMPRESAS WHERE BDCODEMP = ");
  q << prCodEmp;
  const auto l = Consulta(q);
  return !l.empty() && SameText(Trim(l[0].AsStringDef()), "TRUE");
}

// The row identity of an ST reimbursement writer: reset, company, entry key and product line.
void Inicia1250(TImportacaoLancamento1250& prEscritor, int prCodEmp, int prChave, int prOrdem, int prOrdemPro) {
  prEscritor.InicializaVariaveis();
  prEscritor.SetCodEmpLay(prCodEmp);
  prEscritor.SetChaveLay(prChave);
  prEscritor.SetOrdemLay(prOrdem);
  prEscritor.SetOrdemProLay(prOrdemPro);
}

// The order of the next observation of an entry: after the one the manager stands on when it is
// the entry's (the file's observations follow those the entry already holds).
int OrdemObservacao(TDAOFactory* prObservacoes, int prCodEmp, int prChave, int prOrdem) {
  if (!prObservacoes || prObservacoes->IsEmpty() || TDAOFactory::CampoInteiro(prObservacoes, "BDCODEMP") != prCodEmp ||
      TDAOFactory::CampoInteiro(prObservacoes, "BDCHAVE") != prChave)
    return prOrdem;
  const int wAtual = TDAOFactory::CampoInteiro(prObservacoes, "BDORDEMOBS");
  return wAtual > 0 ? std::max(prOrdem, wAtual + 1) : prOrdem;
}

// The values of a C197/D197 line handed to its writer (both writers take the same setters).
template <class T>
void ValoresAjuste(T& prEscritor, const TImportacaoSpedMGR& prImp, int prCodEmp, int prChave, int prOrdemObs,
                   int prOrdemOutObr, const std::string& prChaveSped) {
  prEscritor.SetCODEMP_Lay(prCodEmp);
  prEscritor.SetCHAVE_Lay(prChave);
  prEscritor.SetORDEMOBS_Lay(prOrdemObs);
  prEscritor.SetORDEMOUTOBR_Lay(prOrdemOutObr);
  prEscritor.SetCODITEM_Lay(Trim(prImp.Campo(4)));
  prEscritor.SetCODAJUPAD_Lay(Trim(prImp.Campo(2)));
  prEscritor.SetDESCCOMPL_Lay(Trim(CortaTextoUtf8(prImp.Campo(3), cTamanhoDescricao)));
  prEscritor.SetBICMS_Lay(TImportacaoSpedMGR::GetValorCurr(prImp.Campo(5)));
  prEscritor.SetALIQICMS_Lay(TImportacaoSpedMGR::GetValorCurr(prImp.Campo(6)));
  prEscritor.SetVLRICMS_Lay(TImportacaoSpedMGR::GetValorCurr(prImp.Campo(7)));
  prEscritor.SetOUTVLR_Lay(TImportacaoSpedMGR::GetValorCurr(prImp.Campo(8)));
  prEscritor.SetChaveSped(prChaveSped);
}

// The complementary-information manager of the document's side (prIndOper 0: entries).
TOKA_EMP_TMOVENTSAIINFCOMDBMGR* InfComDoLado(int prIndOper, TOKA_EMP_TMOVENTINFCOMMGR* prEnt,
                                             TOKA_EMP_TMOVSAIINFCOMMGR* prSai) {
  return prIndOper == 0 ? static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(prEnt)
                        : static_cast<TOKA_EMP_TMOVENTSAIINFCOMDBMGR*>(prSai);
}

// A new row of a child of the current C110 (C111 to C116): in its session when staged there, under
// the document's key and the C110's order, numbered prOrdem in its column prCampoOrdem.
void NovaLinhaC110(TDAOFactory* M, int prEmp, int prChave, int prOrdemIC, const char* prCampoOrdem, int prOrdem) {
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(prEmp);
  M->FN("BDCHAVE").SetAsInteger(prChave);
  M->FN("BDORDEMIC").SetAsInteger(prOrdemIC);
  M->FN(prCampoOrdem).SetAsInteger(prOrdem);
}

// Whether the session of the readings holds one of company prEmp (flushed rows only): the automatic
// cost-centre plan of the readings reads nothing else.
bool LeituraNaSessao(TOKA_EMP_TREDZMGR* prLeituras, int prEmp) {
  TTextoSQL w("SELECT FIRST 1 1 FROM ");
  w.Identificador(prLeituras->GetTableName()) << " WHERE BDSESSAO = " << prLeituras->GetSessaoImp()
                                              << " AND BDCODEMP = " << prEmp;
  return !Consulta(w).empty();
}

}  // namespace uImportacaoSpedMGRComplementos_

using namespace uImportacaoSpedMGRComplementos_;

void TImportacaoSpedMGR::CriaGerenciadoresComplementos() {
  FEscritoresComplementos.clear();
  auto wEscritor = [this](auto* prEscritor) {
    FEscritoresComplementos.emplace_back(prEscritor);
    return prEscritor;
  };
  // Complementary information with its children, import documents, transport volumes.
  FInfComEntDAO = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(FLancamentoEntradaDAO, true, false, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FInfComEntDAO);
  FOpImpEntDAO = TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FOpImpEntDAO);
  FInfComSaiDAO = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(FLancamentoSaidaDAO, true, false, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FInfComSaiDAO);
  FVolTranSaiDAO = TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FVolTranSaiDAO);
  // Observations and adjustments of both kinds of document.
  FOKA_EMP_TC195ENTDAO = TOKA_EMP_TC195ENTMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FOKA_EMP_TD195ENTDAO = TOKA_EMP_TD195ENTMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO({FOKA_EMP_TC195ENTDAO, FOKA_EMP_TD195ENTDAO});
  FOKA_EMP_TC195SAIDAO = TOKA_EMP_TC195SAIMGR::CreateMGR(FLancamentoSaidaDAO, true, true, true);
  FOKA_EMP_TD195SAIDAO = TOKA_EMP_TD195SAIMGR::CreateMGR(FLancamentoSaidaDAO, true, true, true);
  FLancamentoSaidaDAO->AddAggregateDAO({FOKA_EMP_TC195SAIDAO, FOKA_EMP_TD195SAIDAO});
  for (TOKA_EMP_TC195PADRAOMGR* d : {static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO),
                                     static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO)})
    d->SetDAOObservacao(FObservacaoDAO);
  for (TComponent* d : {static_cast<TComponent*>(FInfComSaiDAO), static_cast<TComponent*>(FVolTranSaiDAO),
                        static_cast<TComponent*>(FOKA_EMP_TC195SAIDAO), static_cast<TComponent*>(FOKA_EMP_TD195SAIDAO)})
    TDAOFactory::SetSessaoImpDescendentes(d, FLancamentoSaidaDAO->GetSessaoImp());
  // The writers.
  FImportacaoC113Ent = wEscritor(new TImportacaoC113Ent(this));
  FImportacaoC113Ent->SetDAOC113(FInfComEntDAO->GetDAODocumentoFiscal());
  FImportacaoC113Sai = wEscritor(new TImportacaoC113Sai(this));
  FImportacaoC113Sai->SetDAOC113(FInfComSaiDAO->GetDAODocumentoFiscal());
  FImportacaoC120 = wEscritor(new TImportacaoMovEntC120(this));
  FImportacaoC120->SetDAOC120(FOpImpEntDAO);
  FImportacaoC120->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoC160 = wEscritor(new TImportacaoMovSaiC160(this));
  FImportacaoC160->SetDAOC160(FVolTranSaiDAO);
  FImportacaoC160->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoC160->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoC197 = wEscritor(new TImportacaoC197Padrao(this));
  FImportacaoC195 = wEscritor(new TImportacaoC195Padrao(this));
  FImportacaoC195->SetImportacaoItemEntrada(FLancamentoItemEntradaDAO);
  FImportacaoC195->SetImportacaoItemSaida(FLancamentoItemSaidaDAO);
  FImportacaoC195->SetObservacaoDAO(FObservacaoDAO);
  FImportacaoC195->SetImportacaoC197(FImportacaoC197);
  FImportacaoD197 = wEscritor(new TImportacaoD197Padrao(this));
  FImportacaoD195 = wEscritor(new TImportacaoD195Padrao(this));
  FImportacaoD195->SetImportacaoItemEntrada(FLancamentoItemEntradaDAO);
  FImportacaoD195->SetImportacaoItemSaida(FLancamentoItemSaidaDAO);
  FImportacaoD195->SetObservacaoDAO(FObservacaoDAO);
  FImportacaoD195->SetImportacaoD197(FImportacaoD197);
  // The product lines' satellites go to the review and the exits' session with their lines.
  FEscritoresProdutos.clear();
  auto* PE =
      dynamic_cast<TOKA_EMP_TMOVPROENTMGR*>(FImportacaoMovProEnt ? FImportacaoMovProEnt->GetDAOMovProd() : nullptr);
  auto* PS =
      dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(FImportacaoMovProSai ? FImportacaoMovProSai->GetDAOMovProd() : nullptr);
  auto wLiga = [](TDAOFactory* prDono, std::initializer_list<TDAOFactory*> prSatelites) {
    for (TDAOFactory* d : prSatelites)
      if (d &&
          std::find(prDono->GetAggregates().begin(), prDono->GetAggregates().end(), d) == prDono->GetAggregates().end())
        prDono->AddAggregateDAO(d);
  };
  auto wGuarda = [this](auto* prEscritor) {
    FEscritoresProdutos.emplace_back(std::shared_ptr<std::remove_pointer_t<decltype(prEscritor)>>(prEscritor));
    return prEscritor;
  };
  FImportacaoC171 = nullptr;
  FImportacaoC173Ent = FImportacaoC173Sai = nullptr;
  FImportacaoC176 = nullptr;
  FImportacaoC180 = nullptr;
  FImportacaoC181 = nullptr;
  FImportacaoC185 = nullptr;
  FImportacaoC186 = nullptr;
  if (PE) {
    wLiga(PE,
          {PE->GetDAOC171(), PE->GetDAOOperacoesMedicamentos(), PE->GetDAOC177(), PE->GetDAOC180(), PE->GetDAOC181()});
    FImportacaoC171 = wGuarda(new TImportacaoC171(this));
    FImportacaoC171->SetDAOC171(PE->GetDAOC171());
    FImportacaoC173Ent = wGuarda(new TImportacaoLancamentoC173(this));
    FImportacaoC173Ent->setDaoC173(PE->GetDAOOperacoesMedicamentos());
    FImportacaoC180 = wGuarda(new TImportacaoLancamentoC180(this));
    FImportacaoC180->SetDaoMov1250(PE->GetDAOC180());
    FImportacaoC181 = wGuarda(new TImportacaoLancamentoC181(this));
    FImportacaoC181->SetDaoMov1250(PE->GetDAOC181());
  }
  if (PS) {
    wLiga(PS, {PS->GetDAOOperacoesMedicamentos(), PS->GetDAOC176(), PS->GetDAOC177(), PS->GetDAOC178(),
               PS->GetDAOC185(), PS->GetDAOC186()});
    TDAOFactory::SetSessaoImpDescendentes(PS, FLancamentoSaidaDAO->GetSessaoImp());
    FImportacaoC173Sai = wGuarda(new TImportacaoLancamentoC173(this));
    FImportacaoC173Sai->setDaoC173(PS->GetDAOOperacoesMedicamentos());
    FImportacaoC176 = wGuarda(new TImportacaoLancamentoC176(this));
    FImportacaoC176->SetDAOC176(PS->GetDAOC176());
    FImportacaoC185 = wGuarda(new TImportacaoLancamentoC185(this));
    FImportacaoC185->SetDaoMov1250(PS->GetDAOC185());
    FImportacaoC186 = wGuarda(new TImportacaoLancamentoC186(this));
    FImportacaoC186->SetDaoMov1250(PS->GetDAOC186());
  }
  FOrdemProRef = FOrdemDocAref = FOrdemDocFRef = FOrdemCupRef = FOrdemLocCol = FOrdemCupomRef = 0;
  FOrdemParC141 = FOrdemOutObr = 0;
  FChaveAntecipacao = FChaveSemAntecipacao = 0;
  FInd_Tit.clear();
  FDesc_Tit.clear();
  FNum_Tit.clear();
  CriaGerenciadorModelo65();
}

// ---- C110 to C116 ----------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC110() {
  if (!DocumentoImportado()) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  FOrdemProRef = FOrdemDocAref = FOrdemDocFRef = FOrdemCupRef = FOrdemLocCol = FOrdemCupomRef = 0;
  ++FOrdemIC;
  TDAOFactory* M = r->FIndOper == 0 ? static_cast<TDAOFactory*>(FInfComEntDAO) : FInfComSaiDAO;
  if (!M) return;
  if (r->FIndOper == 1 && M->GetSessaoImp() == 0) TDAOFactory::SetSessaoImpDescendentes(M, FLancamentoSaidaDAO->GetSessaoImp());
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(r->FChave);
  M->FN("BDORDEMIC").SetAsInteger(FOrdemIC);
  M->FN("BDORDEMINFCOM").SetAsInteger(0);
  if (TField* f = M->FindField("BDCODINFCOM")) {
    // The file's code of the complementary information (0450), kept as read on the staged row.
    if (f->DataType() == ftString)
      f->SetAsString(Trim(Campo(2)));
    else if (TImportacaoSpedMGR::GetValorInt(Campo(2), -1) >= 0)
      f->SetAsInteger(TImportacaoSpedMGR::GetValorInt(Campo(2), -1));
  }
  // Characters, not bytes: the cut never splits an accented letter.
  M->FN("BDDESCCOMPIC").SetAsString(Trim(CortaTextoUtf8(Campo(3), cTamanhoInfCom)));
  TextoNaColuna(M, "BDCHAVESPED", r->FChaveSped);
  M->Post();
}

void TImportacaoSpedMGR::SetDadosC111() {
  if (!DocumentoImportado() || !PodeLancarC11X("C111")) return;
  auto* I = InfComDoLado(FLancamentoEntSaiFields->FIndOper, FInfComEntDAO, FInfComSaiDAO);
  TDAOFactory* M = I ? I->GetDAOProcessoReferenciado() : nullptr;
  if (!M) return;
  NovaLinhaC110(M, FCodEmp, FLancamentoEntSaiFields->FChave, FOrdemIC, "BDORDEMPROREF", ++FOrdemProRef);
  TextoNaColuna(M, "BDNUMPROC", Trim(Campo(2)));
  const int wInd = TImportacaoSpedMGR::GetValorInt(Campo(3), -1);
  if (wInd >= 0) M->FN("BDINDPROCESSO").SetAsInteger(wInd == 9 ? 4 : wInd);
  M->Post();
}

void TImportacaoSpedMGR::SetDadosC112() {
  if (!DocumentoImportado() || !PodeLancarC11X("C112")) return;
  auto* I = InfComDoLado(FLancamentoEntSaiFields->FIndOper, FInfComEntDAO, FInfComSaiDAO);
  TDAOFactory* M = I ? I->GetDAODocumentoArrecadacao() : nullptr;
  if (!M) return;
  NovaLinhaC110(M, FCodEmp, FLancamentoEntSaiFields->FChave, FOrdemIC, "BDORDEMDOCAREF", ++FOrdemDocAref);
  const int wModelo = TImportacaoSpedMGR::GetValorInt(Campo(2), -1);
  if (wModelo >= 0) M->FN("BDMODCODDA").SetAsInteger(wModelo);
  {
    TTextoSQL q("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = ");
    q.Literal(AnsiUpperCase(Trim(Campo(3))));
    const auto l = Consulta(q);
    if (!l.empty() && !l[0].IsNull()) M->FN("BDCODUF").SetAsInteger(l[0].AsInteger());
  }
  TextoNaColuna(M, "BDNUMDA", Trim(Campo(4)));
  TextoNaColuna(M, "BDCODAUT", Trim(Campo(5)));
  M->FN("BDVLRDA").SetAsCurrency(GetValorCurr(Campo(6)));
  DataNaColuna(M, "BDDTVCTO", Campo(7));
  DataNaColuna(M, "BDDTPGTO", Campo(8));
  M->Post();
}

void TImportacaoSpedMGR::SetDadosC113() {
  if (!DocumentoImportado() || !PodeLancarC11X("C113")) return;
  const bool wEntrada = FLancamentoEntSaiFields->FIndOper == 0;
  TImportacaoC113Padrao* W = wEntrada ? static_cast<TImportacaoC113Padrao*>(FImportacaoC113Ent)
                                      : static_cast<TImportacaoC113Padrao*>(FImportacaoC113Sai);
  if (!W) return;
  const std::string wPart = Trim(Campo(4));
  if (!wPart.empty()) SetParticipanteAtual(wPart, FLancamentoEntSaiFields->FModelo);
  ++FOrdemDocFRef;
  W->InicializaVariaveis();
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(FLancamentoEntSaiFields->FChave);
  W->SetORDEMIC_Lay(FOrdemIC);
  W->SetORDEMDOCFREF_Lay(FOrdemDocFRef);
  if (!wPart.empty() && FCodTerAtu > 0) W->SetCODTER_Lay(FCodTerAtu);
  if (!wEntrada) {
    const auto i = FParticipantesImportados.find(wPart);
    if (!wPart.empty() && i != FParticipantesImportados.end()) FImportacaoC113Sai->SetCNPJTer_Lay(i->second);
  }
  W->SetINDEMIT_Lay(TImportacaoSpedMGR::GetValorInt(Campo(3), -1));
  const std::string wModelo = Trim(Campo(5)), wSerie = Trim(Campo(6)), wSubSerie = Trim(Campo(7));
  const int wNumero = TImportacaoSpedMGR::GetValorInt(Campo(8), 0), wOper = TImportacaoSpedMGR::GetValorInt(Campo(2), 0);
  W->SetDOCFIS_Lay(wModelo);
  W->SetSERIE_Lay(wSerie);
  W->SetSUBSERIE_Lay(wSubSerie);
  W->SetNUMDOC_Lay(wNumero);
  const TDateTime wEmissao = GetDataFormatada(Trim(Campo(9)));
  if (wEmissao.Value > 0) W->SetDTEMISSAO_Lay(wEmissao);
  if (wEntrada) W->SetALTCODTER_Lay(FAltCodTer);
  W->SetINDOPER_Lay(wOper);
  const std::string wChave = Trim(Campo(10)).empty() ? std::string() : TChaveNFE::GetMask(Trim(Campo(10)));
  W->SetCHAVENFE_Lay(wChave);
  if (!wModelo.empty() || !wSerie.empty() || !wSubSerie.empty() || !wChave.empty() || wNumero != 0 || wOper != 0) {
    W->SetRegistro();
    if (TDAOFactory* d = W->GetDAOC113(); d && (d->GetState() == sdInsertDAO || d->GetState() == sdEditDAO)) d->Post();
  }
}

void TImportacaoSpedMGR::SetDadosC114() {
  if (!DocumentoImportado() || !PodeLancarC11X("C114")) return;
  auto* I = InfComDoLado(FLancamentoEntSaiFields->FIndOper, FInfComEntDAO, FInfComSaiDAO);
  TDAOFactory* M = I ? static_cast<TDAOFactory*>(I->GetDAOCupomFiscal()) : nullptr;
  if (!M) return;
  NovaLinhaC110(M, FCodEmp, FLancamentoEntSaiFields->FChave, FOrdemIC, "BDORDEMCUPREF", ++FOrdemCupRef);
  {
    TTextoSQL q("SELECT BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS FROM OKA_BASE_TTABDOCFIS WHERE BDDOCFIS = ");
    q.Literal(Trim(Campo(2)));
    const auto l = Consulta(q);
    if (!l.empty()) {
      M->FN("BDCODDOCFIS").SetAsInteger(l[0].AsInteger());
      TextoNaColuna(M, "BDDOCFIS", l[1].AsStringDef());
      TextoNaColuna(M, "BDDESCDOCFIS", l[2].AsStringDef());
    }
  }
  TextoNaColuna(M, "BDNRSERCAIXA", Trim(Campo(3)));
  if (TImportacaoSpedMGR::GetValorInt(Campo(4), -1) >= 0) M->FN("BDNUMCAIXA").SetAsInteger(TImportacaoSpedMGR::GetValorInt(Campo(4), -1));
  if (TImportacaoSpedMGR::GetValorInt(Campo(5), -1) >= 0) M->FN("BDNUMDOC").SetAsInteger(TImportacaoSpedMGR::GetValorInt(Campo(5), -1));
  DataNaColuna(M, "BDDTDOC", Campo(6));
  M->Post();
}

void TImportacaoSpedMGR::SetDadosC115() {
  if (!DocumentoImportado() || !PodeLancarC11X("C115")) return;
  TDAOFactory* M = FInfComSaiDAO ? FInfComSaiDAO->GetDAOLocalColeta() : nullptr;
  if (!M) return;
  if (M->GetSessaoImp() == 0 && M->GetHugeFileForTpIntegracao()) M->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  const std::string wColeta = DocumentoFormatado(Trim(Campo(3)).empty() ? Campo(5) : Campo(3));
  const std::string wEntrega = DocumentoFormatado(Trim(Campo(7)).empty() ? Campo(9) : Campo(7));
  const std::string wIEColeta = Trim(Campo(4)), wIEEntrega = Trim(Campo(8));
  auto wCidade = [](const std::string& prIBGE) {
    std::vector<Variant> r;
    const int wCodigo = TImportacaoSpedMGR::GetValorInt(prIBGE, 0);
    if (wCodigo <= 0) return r;
    TTextoSQL q("SELECT BDCODCID, BDNOMCID FROM TCIDADE WHERE BDCODIBGE = ");
    q << wCodigo;
    return Consulta(q);
  };
  const auto wCidColeta = wCidade(Campo(6)), wCidEntrega = wCidade(Campo(10));
  NovaLinhaC110(M, FCodEmp, FLancamentoEntSaiFields->FChave, FOrdemIC, "BDORDEMLOCCOL", ++FOrdemLocCol);
  {
    TTextoSQL q("SELECT BDCODTRAN, BDCODEXPTRAN, BDDESCTRAN FROM OKA_BASE_TTABTIPOTRAN WHERE BDCODEXPTRAN = ");
    q << TImportacaoSpedMGR::GetValorInt(Campo(2), -1);
    const auto l = Consulta(q);
    if (!l.empty()) {
      M->FN("BDCODTRAN").SetAsInteger(l[0].AsInteger());
      InteiroNaColuna(M, "BDCODEXPTRAN", l[1].AsInteger());
      TextoNaColuna(M, "BDDESCTRAN", l[2].AsStringDef());
    }
  }
  SetCodigoTerceiro(M, wColeta, "", "BDNOMETERCOLETA", "BDALTCODTERCOLETA", "BDCODTERCOLETA");
  TextoNaColuna(M, "BDCNPJCOLETA", wColeta);
  TextoNaColuna(M, "BDIETERCOLETA", wIEColeta.empty() ? std::string("ISENTO") : wIEColeta);
  SetCodigoTerceiro(M, wEntrega, "", "BDNOMETERENTREGA", "BDALTCODTERENTREGA", "BDCODTERENTREGA");
  TextoNaColuna(M, "BDCNPJENTREGA", wEntrega);
  TextoNaColuna(M, "BDIETERENTREGA", wIEEntrega.empty() ? std::string("ISENTO") : wIEEntrega);
  if (!wCidColeta.empty()) {
    M->FN("BDCODCIDCOLETA").SetAsInteger(wCidColeta[0].AsInteger());
    TextoNaColuna(M, "BDNOMCIDCOLETA", wCidColeta[1].AsStringDef());
  }
  if (!wCidEntrega.empty()) {
    M->FN("BDCODCIDENTREGA").SetAsInteger(wCidEntrega[0].AsInteger());
    TextoNaColuna(M, "BDNOMCIDENTREGA", wCidEntrega[1].AsStringDef());
  }
  M->Post();
}

void TImportacaoSpedMGR::SetDadosC116() {
  if (!DocumentoImportado() || !PodeLancarC11X("C116")) return;
  auto* I = InfComDoLado(FLancamentoEntSaiFields->FIndOper, FInfComEntDAO, FInfComSaiDAO);
  TDAOFactory* M = I ? static_cast<TDAOFactory*>(I->GetDAOCupomRef()) : nullptr;
  if (!M) return;
  // The coupon number is read before anything is appended: a number that is none stops the run.
  const int wNumero = InteiroEstrito(Campo(5));
  NovaLinhaC110(M, FCodEmp, FLancamentoEntSaiFields->FChave, FOrdemIC, "BDORDEMCUPOM", ++FOrdemCupomRef);
  M->FN("BDMODELO").SetAsInteger(59);
  TextoNaColuna(M, "BDCODEQUIPSAT", Trim(Campo(3)));
  TextoNaColuna(M, "BDCHAVECFE", Trim(Campo(4)).empty() ? std::string() : TChaveNFE::GetMask(Trim(Campo(4))));
  M->FN("BDNUMCUPOM").SetAsInteger(wNumero);
  DataNaColuna(M, "BDDATADOC", Campo(6));
  M->Post();
}

// ---- C120, C140, C141, C160 --------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC120() {
  if (!DocumentoImportado() || FLancamentoEntSaiFields->FIndOper != 0 || !FImportacaoC120) return;
  TImportacaoMovEntC120* W = FImportacaoC120;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FLancamentoEntSaiFields->FChave);
  W->SetCodDocImpLay(TImportacaoSpedMGR::GetValorInt(Campo(2), -1));
  W->SetNumDocImpLay(Trim(Campo(3)));
  W->SetNumDrawLay(Trim(Campo(6)));
  W->SetVlrPagoPISLay(GetValorCurr(Campo(4)));
  W->SetVlrPagoCofinsLay(GetValorCurr(Campo(5)));
  W->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC140() {
  FOrdemParC141 = 0;
  FInd_Tit = Trim(Campo(3));
  FDesc_Tit = Trim(Campo(4));
  FNum_Tit = Trim(Campo(5));
}

void TImportacaoSpedMGR::SetDadosC141() {
  if (!DocumentoImportado()) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  {
    // A company whose installments the system makes keeps the file's only when it says so.
    TTextoSQL q("SELECT BDLANCAPARCELAAUTO, BDMANTERPARCELAS FROM TEMPRESAS WHERE BDCODEMP = ");
    q << FCodEmp;
    const auto l = Consulta(q);
    if (!l.empty() && SameText(Trim(l[0].AsStringDef()), "TRUE") && !SameText(Trim(l[1].AsStringDef()), "TRUE")) return;
  }
  TMovParMGR* P = r->FIndOper == 0 ? static_cast<TMovParMGR*>(FMovParEntDAO) : static_cast<TMovParMGR*>(FMovParSaiDAO);
  if (!P) return;
  if (r->FIndOper == 1 && P->GetHugeFileForTpIntegracao() && P->GetSessaoImp() == 0)
    P->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  ++FOrdemParC141;
  P->Append();
  if (P->GetHugeFileForTpIntegracao()) P->SetSESSAO(P->GetSessaoImp());
  P->SetCODEMP(FCodEmp);
  P->SetCHAVE(r->FChave);
  P->SetORDEMPAR(FOrdemParC141);
  P->SetPARCELAPAR(TImportacaoSpedMGR::GetValorInt(Campo(2), 0));
  const TDateTime wVencimento = GetDataFormatada(Trim(Campo(3)));
  if (wVencimento.Value > 0) P->SetDATAVENCTOPAR(wVencimento);
  P->SetVALORPAR(GetValorCurr(Campo(4)));
  P->SetVALORBRUTO(GetValorCurr(Campo(4)));
  if (FInd_Tit == "00") {
    // A duplicata is numbered by its installment, three digits as the note's nDup ("001"); a
    // NUM_PARC that is no number stays as written.
    const std::string wParc = Trim(Campo(2));
    const int n = TImportacaoSpedMGR::GetValorInt(wParc, -1);
    char d[16];
    std::snprintf(d, sizeof d, "%03d", n);
    P->SetDUPLICATAPAR(n >= 0 && n < 1000 ? std::string(d) : wParc);
  } else if (FInd_Tit == "01") {
    P->SetCHEQUEPAR(FNum_Tit);
  } else if (FInd_Tit == "02") {
    P->SetPROMISSPAR(FNum_Tit);
  } else if (FInd_Tit == "03") {
    P->SetRECIBOPAR(FNum_Tit);
  } else if (FInd_Tit == "99") {
    P->SetOUTROSPAR(FNum_Tit);
  }
  P->Post();
}

void TImportacaoSpedMGR::SetDadosC160() {
  if (!DocumentoImportado() || FLancamentoEntSaiFields->FIndOper != 1 || !FImportacaoC160) return;
  const std::string wPart = Trim(Campo(2));
  SetParticipanteAtual(wPart, FLancamentoEntSaiFields->FModelo);
  TImportacaoMovSaiC160* W = FImportacaoC160;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(FLancamentoEntSaiFields->FChave);
  if (const auto i = FParticipantesImportados.find(wPart); !wPart.empty() && i != FParticipantesImportados.end())
    W->SetCNPJTerLay(i->second);
  const std::string wPlaca = Trim(Campo(3));
  if (!wPlaca.empty())
    W->SetPlacaIdLay(wPlaca.substr(0, 3) + "-" + (wPlaca.size() > 3 ? wPlaca.substr(3, 4) : std::string()));
  W->SetQtdVolTranLay(GetValorCurr(Campo(4)));
  W->SetPesoBrutoLay(GetValorCurr(Campo(5)));
  W->SetPesoLiquidoLay(GetValorCurr(Campo(6)));
  W->SetUFLay(Trim(Campo(7)));
  if (FVolTranSaiDAO && FVolTranSaiDAO->GetSessaoImp() == 0)
    FVolTranSaiDAO->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  W->SetRegistro();
}

// ---- C195, C197, D195, D197 -------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC195() {
  if (!DocumentoImportado() || !FImportacaoC195) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoC195Padrao* W = FImportacaoC195;
  W->InicializaVariaveis();
  ++FOrdemObs;
  FOrdemOutObr = 0;
  const bool wEntrada = r->FIndOper == 0;
  TOKA_EMP_TC195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO)
                                        : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO);
  W->SetDaoC195(O);
  W->SetImportacaoMovPro(wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                  : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai));
  if (!O) return;
  FOrdemObs = OrdemObservacao(O, FCodEmp, r->FChave, FOrdemObs);
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(r->FChave);
  W->SetORDEMOBS_Lay(FOrdemObs);
  W->SetCODEXP_Lay(Trim(Campo(2)));
  W->SetDESCCOMPL_Lay(Trim(CortaTextoUtf8(Campo(3), cTamanhoDescricao)));
  W->SetChaveSped(r->FChaveSped);
  W->SetRegistro(FPossuiProdutos, GetCheckBoxChecked(FEditCkObservacoes));
}

void TImportacaoSpedMGR::SetDadosD195() {
  if (!DocumentoImportado() || !FImportacaoD195) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TImportacaoD195Padrao* W = FImportacaoD195;
  W->InicializaVariaveis();
  ++FOrdemObs;
  FOrdemOutObr = 0;
  const bool wEntrada = r->FIndOper == 0;
  TOKA_EMP_TD195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195ENTDAO)
                                        : static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195SAIDAO);
  W->SetDaoD195(O);
  W->SetImportacaoMovPro(wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                  : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai));
  W->SetOrigemProd(wEntrada ? topEntrada : topSaida);
  if (!O) return;
  FOrdemObs = OrdemObservacao(O, FCodEmp, r->FChave, FOrdemObs);
  W->SetCODEMP_Lay(FCodEmp);
  W->SetCHAVE_Lay(r->FChave);
  W->SetORDEMOBS_Lay(FOrdemObs);
  W->SetCODEXP_Lay(Trim(Campo(2)));
  W->SetDESCCOMPL_Lay(Trim(CortaTextoUtf8(Campo(3), cTamanhoDescricao)));
  W->SetChaveSped(r->FChaveSped);
  W->SetRegistro(FPossuiProdutos, GetCheckBoxChecked(FEditCkProdutos));
}

void TImportacaoSpedMGR::SetDadosC197() {
  if (!DocumentoImportado() || !FImportacaoC197) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  const bool wEntrada = r->FIndOper == 0;
  if (FOrdemObs == 0) {
    FInconsistencias->Add_Atencao("Registro C195 não encontrado para o C197 na chave " + IntToStr(r->FChave) +
                                      (wEntrada ? " das entradas" : " das saídas") + ", registro não será importado",
                                  false, GetChaveSpedLan());
    return;
  }
  TOKA_EMP_TC195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO)
                                        : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO);
  if (!O) return;
  Toka_emp_tc197PadraoMGR* J = O->GetDAOOutrasObrigacoesTributaveis();
  // A file adjustment replaces the rate-differential adjustment the system generated for the same
  // incoming entry: that observation goes with every adjustment and link it has (all of them, not
  // only those after the matched row).
  if (wEntrada && J && !J->IsEmpty() && J->GetAjuAut() && O->GetAjuAut()) {
    const int wCodAju = O->GetCodAju(Trim(Campo(2)));
    if (wCodAju > 0 &&
        J->SearchKey("BDCODEMP;BDCHAVE;BDCODAJU", {Variant(FCodEmp), Variant(r->FChave), Variant(wCodAju)})) {
      const int wOrdem = TDAOFactory::CampoInteiro(J, "BDORDEMOBS");
      if (O->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem)}) &&
          TDAOFactory::CampoInteiro(O, "BDCODTIPO") == cTipoDiferencialAliquota) {
        auto wApaga = [&](TDAOFactory* prDAO) {
          if (!prDAO) return;
          while (
              prDAO->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem)}))
            prDAO->Delete();
        };
        wApaga(J);
        wApaga(O->GetTOL_OKA_EMP_TC195());
        wApaga(O->GetTOL_OKA_EMP_TC195PR());
        if (O->SearchKey("BDCODEMP;BDCHAVE;BDORDEMOBS", {Variant(FCodEmp), Variant(r->FChave), Variant(wOrdem)}))
          O->Delete();
      }
    }
  }
  TImportacaoC197Padrao* W = FImportacaoC197;
  W->InicializaVariaveis();
  ++FOrdemOutObr;
  // After a state adjustment-code plan the file's adjustments stay only for a company that keeps them.
  if (O->GetAplicouPlanoCAT() && !MantemAjustesAposPlano(FCodEmp)) return;
  TImportacaoMovProPadrao* wProdutos = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                                : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  W->SetDAOC197(J);
  W->SetDaoMovPro(wProdutos ? wProdutos->GetDAOMovProd() : nullptr);
  W->SetDaoItem(wEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO) : FLancamentoItemSaidaDAO);
  W->SetDAOC195(O);
  W->SetImportacaoMovPro(wProdutos);
  W->SetOrigemProduto(topSaida);
  ValoresAjuste(*W, *this, FCodEmp, r->FChave, FOrdemObs, FOrdemOutObr, r->FChaveSped);
  Currency wBase = GetValorCurr(Campo(5)), wAliq = GetValorCurr(Campo(6)), wICMS = GetValorCurr(Campo(7)),
           wOutros = GetValorCurr(Campo(8));
  // A cancelled note of a company that zeroes cancelled notes keeps its adjustments without values.
  if (TVerificaoNotasCanceladas::IsCancelada(r->FCodSitNF)) {
    std::unique_ptr<TTPARGERMGR> wParametros(TTPARGERMGR::CreateMgr(nullptr));
    if (wParametros->GetZERANFCANCELADA()) wBase = wAliq = wICMS = wOutros = Currency();
  }
  W->SetBICMS_Lay(wBase);
  W->SetALIQICMS_Lay(wAliq);
  W->SetVLRICMS_Lay(wICMS);
  W->SetOUTVLR_Lay(wOutros);
  W->SetRegistro(GetLancaProdutos(r->FIndOper));
  // Two ST codes of Minas Gerais move their base and non-taxed value onto the entry's last item line.
  const std::string wCodigo = AnsiUpperCase(Trim(Campo(2)));
  if (!wEntrada || (wCodigo != "MG71000501" && wCodigo != "MG71010501") ||
      (GetValorCurr(Campo(5)) <= Currency() && GetValorCurr(Campo(7)) <= Currency()))
    return;
  TDAOFactory* I = FLancamentoItemEntradaDAO;
  if (!I || I->IsEmpty()) return;
  int wUltima = 0;
  for (int k = 1; k <= I->RecordCount(); ++k) {
    I->SetRecNo(k);
    if (TDAOFactory::CampoInteiro(I, "BDCODEMP") == FCodEmp && TDAOFactory::CampoInteiro(I, "BDCHAVE") == r->FChave)
      wUltima = std::max(wUltima, TDAOFactory::CampoInteiro(I, "BDORDEM"));
  }
  if (wUltima <= 0 ||
      !I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(r->FChave), Variant(wUltima)}))
    return;
  TField* wBaseST = I->FindField("BDBASEST");
  TField* wNaoTrib = I->FindField("BDVALNTRIBST");
  if (!wBaseST || !wNaoTrib) return;
  Currency wRetida = Currency(-1), wBaseAnterior, wNaoTribAnterior;
  TImportacaoItemLancamentoEntrada* wEscritor = FImportacaoItemLancamentoEntrada;
  if (TField* f = I->FindField("BDICMSRETENT"); f && f->AsCurrency() > Currency()) {
    wRetida = wBaseST->AsCurrency();
    if (wEscritor) wEscritor->SetBaseSTRetido(wRetida);
  }
  // The adjustments after the first of the observation add onto what the line holds.
  if (FOrdemOutObr > 1) {
    wBaseAnterior = wBaseST->AsCurrency();
    wNaoTribAnterior = wNaoTrib->AsCurrency();
  }
  I->Edit();
  wBaseST->SetAsCurrency(GetValorCurr(Campo(5)));
  wNaoTrib->SetAsCurrency(GetValorCurr(Campo(7)));
  I->Post();
  if (wEscritor) {
    wEscritor->SetMVARetido(false);
    wEscritor->LancarMVA(false, wCodigo == "MG71000501");
  }
  // The MVA rows may move the manager: the line is found again.
  if (!I->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(FCodEmp), Variant(r->FChave), Variant(wUltima)})) return;
  I->Edit();
  if (FOrdemOutObr > 1) {
    I->FN("BDBASEST").SetAsCurrency(GetValorCurr(Campo(5)) + wBaseAnterior);
    I->FN("BDVALNTRIBST").SetAsCurrency(GetValorCurr(Campo(7)) + wNaoTribAnterior);
  }
  if (wRetida >= Currency()) I->FN("BDBASEST").SetAsCurrency(wRetida);
  I->Post();
}

void TImportacaoSpedMGR::SetDadosD197() {
  if (!DocumentoImportado() || !FImportacaoD197) return;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  const bool wEntrada = r->FIndOper == 0;
  if (FOrdemObs == 0) {
    FInconsistencias->Add_Atencao("Registro D195 não encontrado para o D197 na chave " + IntToStr(r->FChave) +
                                      (wEntrada ? " das entradas" : " das saídas") + ", registro não será importado",
                                  false, GetChaveSpedLan());
    return;
  }
  TOKA_EMP_TD195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195ENTDAO)
                                        : static_cast<TOKA_EMP_TD195PADRAOMGR*>(FOKA_EMP_TD195SAIDAO);
  if (!O) return;
  TImportacaoD197Padrao* W = FImportacaoD197;
  W->InicializaVariaveis();
  ++FOrdemOutObr;
  TImportacaoMovProPadrao* wProdutos = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                                : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  W->SetDAOD197(O->GetDAOOutrasObrigacoesTributaveis());
  W->SetDaoMovPro(wProdutos ? wProdutos->GetDAOMovProd() : nullptr);
  W->SetDAOD195(O);
  W->SetOrigemProd(wEntrada ? topEntrada : topSaida);
  ValoresAjuste(*W, *this, FCodEmp, r->FChave, FOrdemObs, FOrdemOutObr, r->FChaveSped);
  W->SetRegistro(GetLancaProdutos(r->FIndOper));
}

// ---- C171 to C186 ---------------------------------------------------------------------------------

void TImportacaoSpedMGR::SetDadosC171() {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!DocumentoImportado() || r->FIndOper != 0 || (Trim(r->FModelo) != "01" && Trim(r->FModelo) != "55") ||
      !FImportacaoC171 || !FPossuiProdutos)
    return;
  TImportacaoC171* W = FImportacaoC171;
  W->Inicializa();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(r->FChave);
  W->SetOrdemLay(FLancamentoProdutosFields->FORDEM);
  W->SetOrdemProLay(FLancamentoProdutosFields->FORDEMPRO);
  W->SetNumTanqueLay(InteiroOuNada(Campo(2)));
  W->SetQtdeVolumeLay(MoedaOuNada(Campo(3)));
  W->SetChaveSped(r->FChaveSped);
  W->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC173() {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!DocumentoImportado() || !FPossuiProdutos) return;
  TImportacaoLancamentoC173* W = r->FIndOper == 0 ? FImportacaoC173Ent : FImportacaoC173Sai;
  if (!W) return;
  W->InicializaVariaveis();
  W->setCodEmpLay(FCodEmp);
  W->setChaveLay(r->FChave);
  W->setOrdemLay(FLancamentoProdutosFields->FORDEM);
  W->setOrdemProLay(FLancamentoProdutosFields->FORDEMPRO);
  W->setNrLoteLay(Trim(Campo(2)));
  W->setQtdItemLay(MoedaOuNada(Campo(3)));
  W->setDtFabMedLay(DataOuNada(Campo(4)));
  W->setDtValMedLay(DataOuNada(Campo(5)));
  W->setIndTipoMedLay(InteiroOuNada(Campo(6)));
  W->setTipoMedLay(InteiroOuNada(Campo(7)));
  W->setVlrMaxMedLay(MoedaOuNada(Campo(8)));
  W->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC176() {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!DocumentoImportado() || r->FIndOper != 1 || !FImportacaoC176 || !FPossuiProdutos) return;
  TImportacaoLancamentoC176* W = FImportacaoC176;
  W->InicializaVariaveis();
  W->SetCodEmpLay(FCodEmp);
  W->SetChaveLay(r->FChave);
  W->SetOrdemLay(FLancamentoProdutosFields->FORDEM);
  W->SetOrdemProLay(FLancamentoProdutosFields->FORDEMPRO);
  W->SetModeloLay(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(Trim(Campo(2))));
  W->SetNum_Doc_Ult_ELay(InteiroOuNada(Campo(3)));
  W->SetSer_Ult_ELay(Trim(Campo(4)));
  W->SetDt_Ult_ELay(DataOuNada(Campo(5)));
  SetParticipanteAtual(Trim(Campo(6)), r->FModelo);
  W->SetCodTerLay(FCodTerAtu);
  W->SetNomeTerLay(FNomeTer);
  W->SetCgcTerLay(FCGCTerAtu);
  W->SetIETerLay(FIETerAtu);
  W->SetQuant_Ult_ELay(MoedaOuNada(Campo(7)));
  W->SetVL_UNIT_ULT_ELay(MoedaOuNada(Campo(8)));
  W->SetVL_UNIT_BC_STLay(MoedaOuNada(Campo(9)));
  // The fields of the 2017 layout only for files of 2017 on.
  if (FImportando2017) {
    auto wMascara = [](const std::string& prChave) {
      const std::string t = Trim(prChave);
      return t.empty() ? t : TChaveNFE::GetMask(t);
    };
    W->SetCHAVE_NFE_ULT_ELay(wMascara(Campo(10)));
    W->SetNUM_ITEM_ULT_ELay(InteiroOuNada(Campo(11)));
    W->SetVL_UNIT_BC_ICMS_ULT_ELay(MoedaOuNada(Campo(12)));
    W->SetALIQ_ICMS_ULT_ELay(MoedaOuNada(Campo(13)));
    W->SetVL_UNIT_LIM_BC_ICMS_ULT_ELay(MoedaOuNada(Campo(14)));
    W->SetVL_UNIT_ICMS_ULT_ELay(MoedaOuNada(Campo(15)));
    W->SetALIQ_ST_ULT_ELay(MoedaOuNada(Campo(16)));
    W->SetVL_UNIT_RESLay(MoedaOuNada(Campo(17)));
    W->SetCOD_RESP_RETLay(InteiroOuNada(Campo(18)));
    W->SetCodMotresLay(InteiroOuNada(Campo(19)));
    W->SetCHAVE_NFE_RETLay(wMascara(Campo(20)));
    if (!Trim(Campo(21)).empty()) {
      SetParticipanteAtual(Trim(Campo(21)), r->FModelo);
      W->SetCodTerNFeLay(FCodTerAtu);
      W->SetNomeTerNFeLay(FNomeTer);
      W->SetCGCTerNFeLay(FCGCTerAtu);
      W->SetIETerNFeLay(FIETerAtu);
    } else if (!FIETerAtu.empty() && FIETerAtu != "#") {
      W->SetIETerLay(FIETerAtu);
    }
    W->SetSER_NFE_RETLay(Trim(Campo(22)));
    W->SetNUM_NFE_RETLay(InteiroOuNada(Campo(23)));
    W->SetITEM_NFE_RETLay(Currency(InteiroOuNada(Campo(24))));
    W->SetCOD_DALay(InteiroOuNada(Campo(25)));
    W->SetNUM_DALay(Trim(Campo(26)));
    // Field 27 only when the line carries it (its layout has one field more).
    if (FArrCampos.size() > 28) W->SetVL_UNIT_RES_FCP_ST_Lay(MoedaOuNada(Campo(27)));
  }
  W->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC177() {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!DocumentoImportado() || !FPossuiProdutos) return;
  TImportacaoMovProPadrao* P = r->FIndOper == 0 ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                                : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  TOKA_EMP_TMOVPROPADRAOMGR* L = P ? P->GetDAOMovProd() : nullptr;
  TOKA_EMP_TMOVPROPADRAOC177MGR* M = L ? L->GetDAOC177() : nullptr;
  if (!M || M->GetAplicouPlanoC177()) return;
  const int wOrdem = FLancamentoProdutosFields->FORDEM, wOrdemPro = FLancamentoProdutosFields->FORDEMPRO;
  const std::string wRef = r->FDataEntSai.Value > 0 ? FormatDateTime("yyyymm", r->FDataEntSai) : std::string();
  const std::string wCodigo = Trim(Campo(2));
  const std::string wPrefixo = "Registro C177 chave: " + IntToStr(r->FChave) + ", ordem: " + IntToStr(wOrdem) +
                               ", ordem do produto: " + IntToStr(wOrdemPro);
  if (M->GetHugeFileForTpIntegracao() && M->GetSessaoImp() == 0) M->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(r->FChave);
  M->FN("BDORDEM").SetAsInteger(wOrdem);
  M->FN("BDORDEMPRO").SetAsInteger(wOrdemPro);
  const int wMesEmissao = r->FDataEmissao.Value > 0 ? std::atoi(FormatDateTime("yyyymm", r->FDataEmissao).c_str()) : 0;
  if (wMesEmissao < 201901) {
    // The layout of the IPI seal.
    if (!wCodigo.empty()) {
      TTextoSQL q("SELECT BDCODSELOIPI, BDDESCSELOIPI FROM OKA_BASE_TTABSELOIPI WHERE BDCODSELOIPI = ");
      q << TImportacaoSpedMGR::GetValorInt(wCodigo, -1);
      const auto l = Consulta(q);
      if (l.empty()) {
        FInconsistencias->Add_Informativo(wPrefixo + " - Código selo IPI \"" + wCodigo + "\" não registrado!");
        M->Cancel();
        return;
      }
      M->SetCODSELOIPI(l[0].AsInteger());
      TextoNaColuna(M, "BDDESCSELOIPI", l[1].AsStringDef());
    }
    if (TImportacaoSpedMGR::GetValorInt(Campo(3), -1) >= 0) M->SetQTDSELOIPI(TImportacaoSpedMGR::GetValorInt(Campo(3), -1));
    M->Post();
    return;
  }
  // The item information code of table 5.6.
  if (wCodigo.empty()) {
    M->Post();
    return;
  }
  TTextoSQL q("SELECT BDORDEM56, BDDESCRICAO FROM OKA_BASE_TTABINFAD56 WHERE BDCODINFAD56 = ");
  q.Literal(wCodigo);
  const auto l = Consulta(q);
  if (l.empty()) {
    FInconsistencias->Add_Informativo(wPrefixo + " - Código de informação adicional \"" + wCodigo +
                                      "\" não registrada!");
    M->Cancel();
    return;
  }
  M->SetCODINFAD(l[0].AsInteger());
  TextoNaColuna(M, "BDDESCCODINFAD", l[1].AsStringDef());
  InteiroNaColuna(M, "BDORDEM56", l[0].AsInteger());
  const std::string wEmpresa = IntToStr(FCodEmp);
  if (SiglaUFEmpresa(FCodEmp) == "PE" && TOKA_INT_TSPEDICMSCONFPADRAOMGR::VerificaConfCodAju(wCodigo, wRef, wEmpresa)) {
    M->SetOPEINCENTIVADA(true);
    M->SetPERCREDPRESUMIDO(
        TOKA_INT_TSPEDICMSCONFPADRAOMGR::GetAliquotaCredConf(wCodigo, wRef, r->FIndOper == 0, wEmpresa).ToDouble());
    M->Post();
    return;
  }
  FInconsistencias->Add_Informativo(wPrefixo + " - Código de informação adicional \"" + wCodigo +
                                    "\" não configurada nos Incentivos Fiscais!");
  M->Cancel();
}

void TImportacaoSpedMGR::SetDadosC178() {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!DocumentoImportado() || !FPossuiProdutos || !FImportacaoMovProSai) return;
  auto* PS = dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(FImportacaoMovProSai->GetDAOMovProd());
  TOKA_EMP_TMOVPROSAIC178MGR* M = PS ? PS->GetDAOC178() : nullptr;
  if (!M) return;
  if (M->GetHugeFileForTpIntegracao() && M->GetSessaoImp() == 0) M->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoImp());
  M->Append();
  if (M->GetHugeFileForTpIntegracao()) M->SetSESSAO(M->GetSessaoImp());
  M->FN("BDCODEMP").SetAsInteger(FCodEmp);
  M->FN("BDCHAVE").SetAsInteger(r->FChave);
  M->FN("BDORDEM").SetAsInteger(FLancamentoProdutosFields->FORDEM);
  M->FN("BDORDEMPRO").SetAsInteger(FLancamentoProdutosFields->FORDEMPRO);
  TTextoSQL q(
      "SELECT BDORDEMCLAIPI, BDCODCLASSEIPI, BDDESCCLASSEIPI FROM OKA_BASE_TTABCLASSEIPI WHERE BDCODCLASSEIPI = ");
  q.Literal(Trim(Campo(2)));
  if (const auto l = Consulta(q); !l.empty()) {
    M->SetORDEMCLAIPI(l[0].AsInteger());
    TextoNaColuna(M, "BDCODCLASSEIPI", l[1].AsStringDef());
    TextoNaColuna(M, "BDDESCCLASSEIPI", l[2].AsStringDef());
  }
  M->SetVLRUNIDADE(GetValorExt(Campo(3)));
  M->SetQTDUNIDADE(GetValorExt(Campo(4)));
  M->Post();
}

void TImportacaoSpedMGR::SetDadosC180() {
  if (!DocumentoImportado() || !FImportacaoC180 || !FPossuiProdutos) return;
  TImportacaoLancamentoC180* W = FImportacaoC180;
  Inicia1250(*W, FCodEmp, FLancamentoEntSaiFields->FChave, FLancamentoProdutosFields->FORDEM,
             FLancamentoProdutosFields->FORDEMPRO);
  W->SetRespRetencao(InteiroOuNada(Campo(2)));
  W->SetQtdConvertida(RealOuNada(Campo(3)));
  W->SetUnidMedidaLay(Trim(Campo(4)));
  W->SetVlrUnitConvert(RealOuNada(Campo(5)));
  W->SetVlrUnitICMSOP(RealOuNada(Campo(6)));
  W->SetBCUnitICMSST(RealOuNada(Campo(7)));
  W->SetVlrUnitICMSST(RealOuNada(Campo(8)));
  W->SetVlrUnitFCPST(RealOuNada(Campo(9)));
  W->SetCodArrecadacao(InteiroOuNada(Campo(10)));
  W->SetNumDocArrecad(Trim(Campo(11)));
  W->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC181() {
  if (!DocumentoImportado() || !FImportacaoC181 || !FPossuiProdutos) return;
  TImportacaoLancamentoC181* W = FImportacaoC181;
  Inicia1250(*W, FCodEmp, FLancamentoEntSaiFields->FChave, FLancamentoProdutosFields->FORDEM,
             FLancamentoProdutosFields->FORDEMPRO);
  W->SetCodMotivoLay(Trim(Campo(2)));
  W->SetQtdConvertida(RealOuNada(Campo(3)));
  W->SetUnidMedidaLay(Trim(Campo(4)));
  W->SetModelo(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(Trim(Campo(5))));
  W->SetSerie(Trim(Campo(6)));
  W->SetSerieMaq(Trim(Campo(7)));
  W->SetNumDoc(InteiroOuNada(Campo(8)));
  W->SetChaveNFE(Trim(Campo(9)).empty() ? std::string() : TChaveNFE::GetMask(Trim(Campo(9))));
  W->SetDtEmissao(DataOuNada(Campo(10)));
  W->SetOrdemProdOrig(InteiroOuNada(Campo(11)));
  W->SetVlrUnitConvert(RealOuNada(Campo(12)));
  W->SetVlrUnitICMSOPEstoq(RealOuNada(Campo(13)));
  W->SetVlrUnitICMSSTEstoq(RealOuNada(Campo(14)));
  W->SetVlrUnitFCPSTEstoq(RealOuNada(Campo(15)));
  W->SetVlrUnitICMSEfetivo(RealOuNada(Campo(16)));
  W->SetVlrUnitICMSOP(RealOuNada(Campo(17)));
  W->SetVlrUnitICMSSTRestit(RealOuNada(Campo(18)));
  W->SetVlrUnitFCPSTRestit(RealOuNada(Campo(19)));
  W->SetVlrUnitICMSSTCompl(RealOuNada(Campo(20)));
  W->SetVlrUnitFCPSTCompl(RealOuNada(Campo(21)));
  W->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC185() {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!DocumentoImportado() || r->FIndOper != 1 || !FImportacaoC185) return;
  if (!FPossuiProdutos) {
    FInconsistencias->Add_Informativo("Lançamento de saída chave " + IntToStr(r->FChave) + " produto " +
                                      FLancamentoProdutosFields->FCODPRODARQ +
                                      ": Registro C185 não importado por não conter o C170 correspondente.");
    return;
  }
  // The product line of the item number, CFOP and item code the line names (as the C170 wrote them);
  // else the last one.
  int wOrdem = FLancamentoProdutosFields->FORDEM, wOrdemPro = FLancamentoProdutosFields->FORDEMPRO;
  if (FImportacaoMovProSai) {
    FImportacaoMovProSai->SetCodEmpLay(FCodEmp);
    FImportacaoMovProSai->SetChaveLay(r->FChave);
    if (const TOrdemProd* o =
            FImportacaoMovProSai->GetOrdemListaOrdensArq(Campo(2), Campo(5), GetCodigoItemArquivo(Trim(Campo(3))))) {
      wOrdem = o->Ordem;
      wOrdemPro = o->OrdemPro;
    }
  }
  TImportacaoLancamentoC185* W = FImportacaoC185;
  Inicia1250(*W, FCodEmp, r->FChave, wOrdem, wOrdemPro);
  W->SetCodMotivoLay(Trim(Campo(6)));
  W->SetQtdConvertida(RealOuNada(Campo(7)));
  W->SetUnidMedidaLay(Trim(Campo(8)));
  W->SetVlrUnitConvert(RealOuNada(Campo(9)));
  W->SetVlrUnitICMSEfetivo(RealOuNada(Campo(10)));
  W->SetVlrUnitICMSOP(RealOuNada(Campo(11)));
  W->SetVlrUnitICMSOPEstoq(RealOuNada(Campo(12)));
  W->SetVlrUnitICMSSTEstoq(RealOuNada(Campo(13)));
  W->SetVlrUnitFCPSTEstoq(RealOuNada(Campo(14)));
  W->SetVlrUnitICMSSTRestit(RealOuNada(Campo(15)));
  W->SetVlrUnitFCPSTRestit(RealOuNada(Campo(16)));
  W->SetVlrUnitICMSSTCompl(RealOuNada(Campo(17)));
  W->SetVlrUnitFCPSTCompl(RealOuNada(Campo(18)));
  W->SetRegistro();
}

void TImportacaoSpedMGR::SetDadosC186() {
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!DocumentoImportado() || !FImportacaoC186) return;
  if (!FPossuiProdutos) {
    FInconsistencias->Add_Informativo("Lançamento de saída chave " + IntToStr(r->FChave) + " produto " +
                                      FLancamentoProdutosFields->FCODPRODARQ +
                                      ": Registro C186 não importado por não conter o C170 correspondente.");
    return;
  }
  TImportacaoLancamentoC186* W = FImportacaoC186;
  Inicia1250(*W, FCodEmp, r->FChave, FLancamentoProdutosFields->FORDEM, FLancamentoProdutosFields->FORDEMPRO);
  W->SetCodMotivoLay(Trim(Campo(6)));
  W->SetQtdConvertida(RealOuNada(Campo(7)));
  W->SetUnidMedidaLay(Trim(Campo(8)));
  W->SetModelo(TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(Trim(Campo(9))));
  W->SetSerie(Trim(Campo(10)));
  W->SetNumDoc(InteiroOuNada(Campo(11)));
  W->SetChaveNFE(Trim(Campo(12)).empty() ? std::string() : TChaveNFE::GetMask(Trim(Campo(12))));
  W->SetDtEmissao(DataOuNada(Campo(13)));
  W->SetOrdemProdOrig(InteiroOuNada(Campo(14)));
  W->SetVlrUnitConvert(RealOuNada(Campo(15)));
  W->SetVlrUnitICMSOP(RealOuNada(Campo(16)));
  W->SetBCUnitICMSST(RealOuNada(Campo(17)));
  W->SetVlrUnitICMSST(RealOuNada(Campo(18)));
  W->SetVlrUnitFCPST(RealOuNada(Campo(19)));
  W->SetRegistro();
}

// ---- Final data, Simples Nacional bases, RS anticipation -------------------------------------------

void TImportacaoSpedMGR::SetDadosFinais() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetDadosFinais();
  // The rate variations of the last document (those of the other side were completed when their
  // document was followed by another one).
  const int wOper = FLancamentoEntSaiFields ? FLancamentoEntSaiFields->FIndOper : -1;
  TImportacaoItemLancamentoEntSai* wItens =
      wOper != 0 && wOper != -1 ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
                                : static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada);
  if (wItens && wOper >= 0) wItens->SetVarAliquotaICMS();
  // The state declaration rows of the last document.
  SetDadosDapiUltimoLancamento();
  // The sales of the nozzles, when the pass's flush has not written them yet.
  if (!FCdsVolumeVendas1320.empty()) SetDadosVolumeVendas();
  // The coupon numbering of the readings, over their flushed session rows (once per pass).
  if (FOKA_EMP_TREDZDAO) {
    CheckWriteReducaoZ(true);
    SetAjusteDadosReducaoZ();
  }
  // (The observations generated for the last document of each side are written before the pass's
  // last flush.)
  // The company's automatic installments: entries held for the review, exits of the session (the
  // service and other-document writers of the run have no installment manager).
  if (FCodEmp > 0) {
    TParcelasAutomaticasImportacao p;
    p.CodEmp = FCodEmp;
    p.LeConfiguracaoEmpresa();
    p.EscritorEntradas = FImportacaoLancamentoEntrada;
    p.Entradas = FLancamentoEntradaDAO;
    p.EscritorSaidas = FImportacaoLancamentoSaida;
    p.TemSaidas = FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetSessaoImp() > 0;
    p.Status = FStatus;
    p.Gera();
  }
  // Other documents take the products of their lines (staged ones in their session).
  if (FOKA_EMP_TMOVDEMAISDOC_F100MGR &&
      (!FOKA_EMP_TMOVDEMAISDOC_F100MGR->IsEmpty() || FOKA_EMP_TMOVDEMAISDOC_F100MGR->GetHugeFileForTpIntegracao()))
    FOKA_EMP_TMOVDEMAISDOC_F100MGR->VinculaProdutos(FCadPro_VincDAO);
  // The item writers' own completion.
  if (FImportacaoItemLancamentoEntrada) FImportacaoItemLancamentoEntrada->SetDadosFinaisImportacao(FCodEmp);
  if (FImportacaoItemLancamentoSaida) FImportacaoItemLancamentoSaida->SetDadosFinaisImportacao(FCodEmp);
  if (FEmpresaSimples) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
    CriaLancamentosSimplesNacional();
  }
  // The automatic cost-centre plan of the readings: runs without a screen (no owner, or an owner
  // without one) and those of the CFOP segregation screen only.
  TOKA_EMP_TREDZVARCFOPMGR* wCfop = FOKA_EMP_TREDZDAO ? FOKA_EMP_TREDZDAO->GetOKA_EMP_TREDZVARCFOP() : nullptr;
  TOKA_EMP_TMOVCCREDZMGR* wCC = wCfop ? wCfop->GetOKA_EMP_TMOVCCPADRAO() : nullptr;
  const bool wDono = !Owner() || !Owner()->Owner() || Owner()->Owner()->ClassName() == "TfrConsultaSegregacaoCFOP";
  // (The readings' packet was flushed above; a session without a reading of the company is left
  // alone: the plan would read no row of it.)
  if (wCC && wDono && FOKA_EMP_TREDZDAO->GetSessaoImp() > 0 && LeituraNaSessao(FOKA_EMP_TREDZDAO, FCodEmp)) {
    if (FStatus) FStatus->setPrimaryStatusLabel("Aplicando plano de CC automático...");
    wCC->AplicaPlanoCCAutoPeloBanco(TConexaoBanco::Atual(), FCodEmp, GetDataIni(), FOKA_EMP_TREDZDAO->GetSessaoImp(), 0,
                                    0, false, false, nullptr);
  }
  // The staged sub-assessment adjustments take the keys of their codes (the update is idempotent).
  if (FImportacao1921 && GetCheckBoxChecked(FEditckApurICMS)) FImportacao1921->SetCodigosAjusteImportacao();
  if (FImportacaoBem) FImportacaoBem->VinculaCodOrig();  // components' main assets (also at the pass's flush)
}

void TImportacaoSpedMGR::VerificaRegistroC195(int prOperacao, bool /*prFinal*/, bool prSemDuplicidade) {
  if (prOperacao < 0 || !FImportacaoC195 || !FImportacaoC197) return;
  const bool wEntrada = prOperacao == 0;
  TImportacaoMovProPadrao* W = wEntrada ? static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProEnt)
                                        : static_cast<TImportacaoMovProPadrao*>(FImportacaoMovProSai);
  TOKA_EMP_TC195PADRAOMGR* O = wEntrada ? static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195ENTDAO)
                                        : static_cast<TOKA_EMP_TC195PADRAOMGR*>(FOKA_EMP_TC195SAIDAO);
  TDAOFactory* I = wEntrada ? static_cast<TDAOFactory*>(FLancamentoItemEntradaDAO) : FLancamentoItemSaidaDAO;
  if (!W || !O || !I) return;
  TImportacaoC195Padrao* C = FImportacaoC195;
  TImportacaoC197Padrao* J = FImportacaoC197;
  TDAOFactory* P = W->GetDAOMovProd();
  C->SetDaoC195(O);
  C->SetDaoMovPro(P);
  C->SetDaoItem(I);
  C->SetDaoLancPadrao(wEntrada ? static_cast<TDAOFactory*>(FLancamentoEntradaDAO) : FLancamentoSaidaDAO);
  C->SetImportacaoMovPro(W);
  J->SetDaoMovPro(P);
  J->SetDAOC197(O->GetDAOOutrasObrigacoesTributaveis());
  J->SetDaoItem(I);
  J->SetOrigemProduto(wEntrada ? topEntrada : topSaida);
  C->SetImportacaoC197(J);
  // Always the entry the item manager stands on (its last one): the writer's "first entry" mode
  // would go back to the first entry still held by the product-line manager.
  C->LancaNovoRegistro(false, false, prSemDuplicidade, false);
  if (!wEntrada || FChaveAntecipacao <= 0) return;
  // The item manager stands on the entry the anticipation was prepared for (its last line), unless
  // another entry was written since.
  const int wChave = I->IsEmpty() ? 0 : TDAOFactory::CampoInteiro(I, "BDCHAVE");
  if (wChave == FChaveAntecipacao && !FPossuiAjusteAntecipacao) C->LancaRegistroAntecipacao(SiglaUFEmpresa(FCodEmp));
  FChaveAntecipacao = 0;
  // The next entry hands its own rows again.
  C->SetImportacaoAntecipacaoPR(nullptr);
  C->SetImportacaoAntecipacaoImp(nullptr);
}

void TImportacaoSpedMGR::CriaLancamentosSimplesNacional() {
  if (FCodEmp <= 0) return;
  auto wAtualiza = [this](TAtualizacaoBasesSNPadraoMGR* prAtualizacao, int prSessao) {
    TAtualizacaoBasesSNPadraoMGR::ExecutaParaSessao(prAtualizacao, FCodEmp, GetDataIni(), GetDataFim(), prSessao,
                                                    GetInconsistenciasKVT());
  };
  if (FLancamentoSaidaDAO && FLancamentoSaidaDAO->GetSessaoImp() > 0)
    wAtualiza(TAtualizacaoBasesSNSaidaMGR::CreateMgr(this, true), FLancamentoSaidaDAO->GetSessaoImp());
  if (FOKA_EMP_TREDZDAO && FOKA_EMP_TREDZDAO->GetSessaoImp() > 0)
    wAtualiza(TAtualizacaoBasesSNReducaoZMGR::CreateMgr(this, true), FOKA_EMP_TREDZDAO->GetSessaoImp());
}

bool TImportacaoSpedMGR::GeraAntecipacaoC195C197() {
  if (!FImportacaoC195 || !FImportacaoC197 || !FImportacaoMovProEnt || !FLancamentoEntradaDAO) return false;
  if (SiglaUFEmpresa(FCodEmp) != "RS") return false;
  {
    // A configuration of 0 counts as one; only none (null) does not.
    TTextoSQL q("SELECT BDCODCONFICMSSPED FROM TEMPRESAS WHERE BDCODEMP = ");
    q << FCodEmp;
    const auto l = Consulta(q);
    if (l.empty() || l[0].IsNull()) return false;
  }
  // The entry date of the current incoming document, as its header holds it.
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  if (!r || r->FIndOper != 0 || r->FChave <= 0 ||
      !FLancamentoEntradaDAO->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(r->FChave)}))
    return false;
  const TDateTime wEntrada = TDAOFactory::CampoData(FLancamentoEntradaDAO, "BDDATAENTRADAENT");
  if (wEntrada.Value < EncodeDate(2023, 1, 1).Value) return false;
  TImportacaoC195Padrao* C = FImportacaoC195;
  if (TImportacaoAntecipacaoPR* a = FImportacaoMovProEnt->GetImportacaoAntecipacaoImpostoPR();
      a && a->GetDAOAntecipacao() && !a->GetDAOAntecipacao()->IsEmpty())
    C->SetImportacaoAntecipacaoPR(a);
  if (TImportacaoAntecipacaoImposto* a = FImportacaoMovProEnt->GetImportacaoAntecipacaoImposto();
      a && a->GetDAOAntImposto() && !a->GetDAOAntImposto()->IsEmpty())
    C->SetImportacaoAntecipacaoImp(a->GetDAOAntImposto());
  C->SetImpItemLancEntrada(FImportacaoItemLancamentoEntrada);
  C->SetDaoC195(FOKA_EMP_TC195ENTDAO);
  C->SetDaoMovPro(FImportacaoMovProEnt->GetDAOMovProd());
  C->SetDaoItem(FLancamentoItemEntradaDAO);
  C->SetDaoLancPadrao(FLancamentoEntradaDAO);
  TImportacaoC197Padrao* J = FImportacaoC197;
  J->SetDAOC197(FOKA_EMP_TC195ENTDAO->GetDAOOutrasObrigacoesTributaveis());
  J->SetDaoMovPro(FImportacaoMovProEnt->GetDAOMovProd());
  J->SetDaoItem(FLancamentoItemEntradaDAO);
  J->SetOrigemProduto(topEntrada);
  C->SetImportacaoC197(J);
  C->SetImportacaoMovPro(FImportacaoMovProEnt);
  return true;
}

void TImportacaoSpedMGR::VinculaParticipantesComplementos() {
  if (TOKA_EMP_TMOVSAILOCCOLMGR* c = FInfComSaiDAO ? FInfComSaiDAO->GetDAOLocalColeta() : nullptr;
      c && c->GetSessaoImp() > 0)
    c->VincularParticipante();
  auto* PS =
      dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(FImportacaoMovProSai ? FImportacaoMovProSai->GetDAOMovProd() : nullptr);
  if (TOKA_EMP_TMOVSTC176MGR* c = PS ? PS->GetDAOC176() : nullptr; c && c->GetSessaoImp() > 0)
    c->VincularParticipanteRetencao();
}

bool TImportacaoSpedMGR::MantemAjustesAposPlanoCAT() const { return MantemAjustesAposPlano(FCodEmp); }

// ---- C175 and the state declaration rows of the last document -------------------------------------

void TImportacaoSpedMGR::CriaGerenciadorModelo65() {
  FImportacaoModelo65 = nullptr;
  // Only EFD Contribuições files describe consumer notes by C175 lines.
  if (FTipoSped != SpedEFD || !FLancamentoItemSaidaDAO || !FLancamentoSaidaDAO) return;
  // A child of the exits' items (the exit item writer finds it there), in the exits' session: the
  // rows go with their packet, are copied by the exits' commit and dropped with a failed run.
  FImportacaoModelo65 = TOKA_EMP_TF500SAIMGR::CreateMgr(FLancamentoItemSaidaDAO, true, true, tpMemory, true);
  FLancamentoItemSaidaDAO->AddAggregateDAO(FImportacaoModelo65);
  FImportacaoModelo65->SetDAOItem(FLancamentoItemSaidaDAO);
  TDAOFactory::SetSessaoImpDescendentes(FImportacaoModelo65, FLancamentoSaidaDAO->GetSessaoImp());
}

void TImportacaoSpedMGR::SetDadosC175() {
  TOKA_EMP_TF500SAIMGR* M = FImportacaoModelo65;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  TLancamentoItemEntSaiFields* f = FLancamentoItemEntSaiFields;
  if (!M || !r || !f || !DocumentoImportado() || FPossuiProdutos || r->FModelo != "65" || r->FIndOper != 1) return;
  const int wNat = GetNaturezaCFOP(Campo(2));
  M->SetIsSpedContri(true);
  M->IniciaValues();
  M->SetCodEmpLay(FCodEmp);
  M->SetCodCSTCofLay(Trim(Campo(11)));
  M->SetCodCSTPisLay(Trim(Campo(5)));
  M->SetBasePisLay(GetValorCurr(Campo(6)));
  M->SetAliPisLay(GetValorCurr(Campo(7)));
  M->SetVlrPisLay(GetValorCurr(Campo(10)));
  M->SetBaseCOFLay(GetValorCurr(Campo(12)));
  M->SetAliCOFLay(GetValorCurr(Campo(13)));
  M->SetVlrCOFLay(GetValorCurr(Campo(16)));
  M->SetVlrRecLay(GetValorCurr(Campo(3)));
  M->SetNatOpLay(wNat);
  // The line starts from the empty record: what an earlier line of the file left in it (exempt and
  // other amounts, freight, CST, observation) is not this line's.
  f->LimpaLancamentoItemEntSaiFields();
  f->FChave = r->FChave;
  f->FCODNAT = wNat;
  const Currency z;
  f->FALIQICMS = f->FALIQST = f->FBASEICMS = f->FBASEIPI = f->FBASEST = z;
  f->FVLRIPI = f->FVLRST = f->FVLRICMS = z;
  f->FVLRCONTAB = GetValorCurr(Campo(3));
  f->FDESCONTO = GetValorCurr(Campo(4));
  f->FVlrContOriginal = f->FVLRCONTAB;
  f->FBaseImcsOriginal = f->FIPIOriginal = f->FSTOriginal = z;
  f->FVLRICMS_UF_DESTLay = z;
  // The exit item writer writes the prepared row with the line it posts, and only with this one.
  M->SetSetarRegistro(true);
  try {
    SetDadosItemLancamento(false);
  } catch (...) {
    M->SetSetarRegistro(false);
    throw;
  }
  M->SetSetarRegistro(false);
}

void TImportacaoSpedMGR::SetDadosDapiUltimoLancamento() {
  if (!FUFIsMG || TVerificaoNotasCanceladas::IsCancelada(FCodSitNFAnt)) return;
  TImportacaoItemLancamentoEntSai* w =
      FIndOpUltNota == 0   ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoEntrada)
      : FIndOpUltNota == 1 ? static_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamentoSaida)
                           : nullptr;
  if (!w) return;
  // The analytic lines switch the writer's DAPI rows off once written: the completion of the
  // document needs them on.
  const bool wAntes = w->GetImportaDapi();
  w->SetImportaDapi(true);
  try {
    w->SetDadosDapiDiferencaValor();
  } catch (...) {
    w->SetImportaDapi(wAntes);
    throw;
  }
  w->SetImportaDapi(wAntes);
}

}  // namespace escrita
