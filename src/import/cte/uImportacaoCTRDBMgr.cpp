#include "import/cte/uImportacaoCTRDBMgr.h"

#include <memory>

#include "entries/sped/uOKA_EMP_TD130COMPLCON.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uImportacaoCTRDBMgr_ {

// A date of the file, YYYYMMDD; false when it is not one.
bool LeData(const std::string& prTexto, TDateTime& prData) {
  const std::string t = Trim(prTexto);
  if (t.size() != 8 || SoNumeros(t) != t) return false;
  return TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), prData);
}

// The plate with a hyphen after its three letters when it has none.
std::string Placa(const std::string& prPlaca) {
  const std::string p = Trim(prPlaca);
  if (p.find('-') != std::string::npos || p.size() < 4) return p;
  return p.substr(0, 3) + "-" + p.substr(3);
}

}  // namespace uImportacaoCTRDBMgr_

using namespace uImportacaoCTRDBMgr_;

struct TImportacaoCTRMGR::TLinhaCTR {
  TDateTime Emissao, DataDoc;
  std::string DataTexto, Serie, Especie, SerieDoc, TipoDoc, Remetente, Consignatario, Redespachante, PlacaVeiculo, UF;
  int NumIni = 0, NumFim = 0, OrdemCarga = 0, NrDoc = 0, IndFrete = 0;
  Currency VlrDoc, LiqFrete, Pedagio, Despacho, SecCat, Outros, TotalFrete, VlrMer, QtdVol, PesoBruto, PesoLiq;
};

TImportacaoCTRMGR::TImportacaoCTRMGR(TComponent* prOwner) : TImportacao_Empresa_DataIniFim_MGR(prOwner) {}

// The managers and look-ups are components of the manager.
TImportacaoCTRMGR::~TImportacaoCTRMGR() = default;

TImportacaoCTRMGR* TImportacaoCTRMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoCTRMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoCTRMGR::Inicializa() {
  TImportacao_Empresa_DataIniFim_MGR::Inicializa();
  FChaveLan = 0;
  wSeq = 1;
  return true;
}

void TImportacaoCTRMGR::CriaDAONodos() {
  TImportacao_Empresa_DataIniFim_MGR::CriaDAONodos();
  delete FDAO_D130;
  delete FDAO_D160;
  FDAO_D130 = TOKA_EMP_TD130COMPLCONMGR::CreateMgr(this, true, false, true, false);
  FDAO_D130->SetCriarNodoTreeView(true);
  FDAO_D130->SetDescricaoTreeViewImportacao("D130");
  FDAO_D160 = TOKA_EMP_TD160CARGATRANSMGR::CreateMGR(this, true, false, true, false);
  FDAO_D160->SetCriarNodoTreeView(true);
  FDAO_D160->SetDescricaoTreeViewImportacao("D160");
  wSeq = 1;
}

void TImportacaoCTRMGR::SetSqlAuxiliares() {
  auto Consulta = [this](TSQLMGR*& prDAO, const std::string& prSQL) {
    delete prDAO;
    prDAO = TSQLMGR::CreateMgr(this);
    prDAO->CommandText(prSQL);
  };
  TTextoSQL s("Select bdCODEMP,bdCHAVE,bdDATAEMISSAO,bdNUMDOCINI,bdNUMDOCFIM,bdSERIE,bdESPECIE from OKA_EMP_TMOVSAI "
              "where (bdCODEMP = ");
  s << FCodEmp << ") and (bdMODELO in (8,57,67))";
  Consulta(FLancamentoSaidaDAO, s.Texto());
  Consulta(FTerceiroDAO, "Select BDCODTER, BDCGCTER, BDAPELIDOTER, BDCODCID from VW_TTERCEIRO");
  Consulta(FUF_DAO, "Select bdCODUF,bdSIGLAUF from TUF");
  Consulta(FDOCFIS_DAO, "Select BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS from OKA_BASE_TTABDOCFIS");
  Consulta(FTIPOTRAN_DAO, "Select BDCODTRAN, BDCODEXPTRAN, BDDESCTRAN from OKA_BASE_TTABTIPOTRAN");
}

void TImportacaoCTRMGR::Execute() {
  TImportacao_Empresa_DataIniFim_MGR::Execute();
  SetCriaBarra(Owner(), tspDoubleProgressCancel);
  struct TFinaliza {
    TImportacaoCTRMGR& M;
    ~TFinaliza() { M.SetFinalizaBarra(); }
  } wFinaliza{*this};
  if (FStatus) FStatus->setPrimaryStatusLabel("Preparando importação, aguarde...");
  CriaDAONodos();
  SetSqlAuxiliares();
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo dados do CTR, aguarde...");
  const int wTotal = FSLArquivo.Count();
  for (int i = 0; i < wTotal; ++i) {
    if (FStatus && FStatus->getFinalized()) break;
    if (Cancelado()) break;
    SetDados(FSLArquivo.Strings(i), i + 1);
    if (FStatus) FStatus->setPrimaryStatusProgress((i + 1) * 100 / wTotal);
  }
  ChamaProcessoTreeView();
}

void TImportacaoCTRMGR::Recusa(int prNumero, const std::string& prMotivo) {
  if (FInconsistencias) FInconsistencias->Add_Atencao(prMotivo + " (linha " + std::to_string(prNumero) + " do arquivo CTR).");
}

bool TImportacaoCTRMGR::LeLinha(int prNumero, TLinhaCTR& l) {
  if (FArrCampos.size() < static_cast<size_t>(cQtdCampos)) {
    Recusa(prNumero, "Linha incompleta: " + std::to_string(FArrCampos.size()) + " campos, são esperados " +
                         std::to_string(cQtdCampos));
    return false;
  }
  const std::string wData = Trim(GetCampo(0));
  if (!LeData(wData, l.Emissao)) {
    Recusa(prNumero, "Data de emissão inválida '" + TrechoDoCampo(wData) + "'");
    return false;
  }
  const std::string wDataDoc = Trim(GetCampo(9));
  if (!LeData(wDataDoc, l.DataDoc)) {
    Recusa(prNumero, "Data do documento transportado inválida '" + TrechoDoCampo(wDataDoc) + "'");
    return false;
  }
  l.DataTexto = DateToStr(l.Emissao);
  struct TInteiro {
    int Campo;
    int* Valor;
    const char* Nome;
  };
  for (const TInteiro& c : {TInteiro{1, &l.NumIni, "número inicial"}, TInteiro{2, &l.NumFim, "número final"},
                            TInteiro{5, &l.OrdemCarga, "ordem da carga"}, TInteiro{6, &l.NrDoc, "número do documento"},
                            TInteiro{24, &l.IndFrete, "indicador do frete"}}) {
    const TLeituraValor r = LeInteiroArquivo(GetCampo(c.Campo), *c.Valor);
    if (r != lvValido && r != lvVazio) {
      Recusa(prNumero, MotivoCampoRecusado(r, c.Nome, GetCampo(c.Campo)));
      return false;
    }
    if (r == lvVazio) *c.Valor = 0;
  }
  struct TValor {
    int Campo;
    Currency* Valor;
    const char* Nome;
  };
  for (const TValor& c : {TValor{10, &l.VlrDoc, "valor do documento"}, TValor{26, &l.LiqFrete, "frete líquido"},
                          TValor{27, &l.Pedagio, "pedágio"}, TValor{28, &l.Despacho, "despacho"},
                          TValor{29, &l.SecCat, "SEC/CAT"}, TValor{30, &l.Outros, "outros valores"},
                          TValor{31, &l.TotalFrete, "frete total"}, TValor{33, &l.VlrMer, "valor das mercadorias"},
                          TValor{34, &l.QtdVol, "quantidade de volumes"}, TValor{35, &l.PesoBruto, "peso bruto"},
                          TValor{36, &l.PesoLiq, "peso líquido"}}) {
    const TLeituraValor r = LeValorArquivo(GetCampo(c.Campo), *c.Valor);
    if (r != lvValido && r != lvVazio) {
      Recusa(prNumero, MotivoCampoRecusado(r, c.Nome, GetCampo(c.Campo)));
      return false;
    }
  }
  l.Serie = Trim(GetCampo(3));
  l.Especie = Trim(GetCampo(4));
  l.SerieDoc = Trim(GetCampo(7));
  l.TipoDoc = PadLeft(Trim(GetCampo(8)), 2, '0');
  l.Remetente = Trim(GetCampo(11));
  l.Consignatario = Trim(GetCampo(22));
  l.Redespachante = Trim(GetCampo(23));
  l.PlacaVeiculo = Placa(GetCampo(25));
  l.UF = UpperCase(Trim(GetCampo(32)));
  return true;
}

bool TImportacaoCTRMGR::SetDados(const std::string& prLinha, int prNumero) {
  // Every comma separates a field, an empty last one included.
  FArrCampos.clear();
  for (size_t p = 0;;) {
    const size_t q = prLinha.find(',', p);
    FArrCampos.push_back(prLinha.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  if (!FArrCampos.empty() && !FArrCampos.back().empty() && FArrCampos.back().back() == '\r')
    FArrCampos.back().pop_back();
  // The period, between calendar dates (a line whose date cannot be read is refused below).
  TDateTime wEmissao;
  if (LeData(GetCampo(0), wEmissao)) {
    if (!FDataIni.IsEmpty() && wEmissao.Value < FDataIni.Value) return false;
    if (!FDataFim.IsEmpty() && wEmissao.Value > FDataFim.Value) return false;
  }
  TLinhaCTR l;
  if (!LeLinha(prNumero, l)) return false;
  FChaveLan = 0;
  FLancamentoSaidaDAO->First();
  // Series and species compared as trimmed texts (an empty one matches a stored null); an exit
  // stored without a last number is the single document of its first.
  for (TSQLMGR& e = *FLancamentoSaidaDAO; FChaveLan == 0 && !e.Eof(); e.Next()) {
    const int wIni = e.FN("bdNUMDOCINI").AsInteger();
    const int wFim = e.FN("bdNUMDOCFIM").IsNull() || e.FN("bdNUMDOCFIM").AsInteger() == 0 ? wIni
                                                                                          : e.FN("bdNUMDOCFIM").AsInteger();
    if (e.FN("bdDATAEMISSAO").AsDateTime().Value == l.Emissao.Value && wIni == l.NumIni && wFim == l.NumFim &&
        Trim(e.FN("bdSERIE").AsString()) == l.Serie && Trim(e.FN("bdESPECIE").AsString()) == l.Especie)
      FChaveLan = e.FN("bdCHAVE").AsInteger();
  }
  if (FChaveLan == 0) {
    Recusa(prNumero, "Saída não encontrada: data " + l.DataTexto + ", número " + std::to_string(l.NumIni) + " a " +
                         std::to_string(l.NumFim) + ", série '" + l.Serie + "', espécie '" + l.Especie + "'");
    return false;
  }
  SetDadosD130(l);
  SetDadosD160(l);
  ++wSeq;
  return true;
}

std::pair<int, int> TImportacaoCTRMGR::Participante(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.empty()) return {0, 0};
  const std::string wDigitos = SoNumeros(t);
  const bool wDocumento = TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(wDigitos) &&
                          TString_KVT::GetTiraTodosSinais(t) == wDigitos;
  const bool wAchou =
      wDocumento
          ? FTerceiroDAO->SearchKey("BDCGCTER",
                                    {Variant(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDigitos))})
          : FTerceiroDAO->SearchKey("BDAPELIDOTER", {Variant(t)});
  if (!wAchou) return {0, 0};
  return {FTerceiroDAO->FN("BDCODTER").AsInteger(), FTerceiroDAO->FN("BDCODCID").AsInteger()};
}

void TImportacaoCTRMGR::SetDadosD130(const TLinhaCTR& l) {
  TOKA_EMP_TD130COMPLCONMGR& d = *FDAO_D130;
  d.Append();
  d.FN("BDCODEMP").SetAsInteger(FCodEmp);
  d.FN("BDCHAVE").SetAsInteger(FChaveLan);
  d.FN("BDORDEM").SetAsInteger(1);
  d.FN("bdSEQ").SetAsInteger(wSeq);
  d.FN("bdDATAEMISSAO").SetAsString(l.DataTexto);
  d.FN("bdNUMDOCINI").SetAsInteger(l.NumIni);
  d.FN("bdNUMDOCFIM").SetAsInteger(l.NumFim);
  d.FN("bdSERIE").SetAsString(l.Serie);
  d.FN("bdESPECIE").SetAsString(l.Especie);
  if (const int c = Participante(l.Consignatario).first) d.FN("BDCODTERCONSIGNATARIO").SetAsInteger(c);
  if (const int c = Participante(l.Redespachante).first) d.FN("BDCODTERREDESPACHANTE").SetAsInteger(c);
  d.FN("BDINDFRETERED").SetAsInteger(l.IndFrete);
  d.FN("BDPLACAID").SetAsString(l.PlacaVeiculo);
  d.FN("BDVLRLIQFRETE").SetAsCurrency(l.LiqFrete);
  d.FN("BDVLRPEDAGIO").SetAsCurrency(l.Pedagio);
  d.FN("BDVLRDESPACHO").SetAsCurrency(l.Despacho);
  d.FN("BDVLRSECCAT").SetAsCurrency(l.SecCat);
  d.FN("BDVLROUTVAL").SetAsCurrency(l.Outros);
  d.FN("BDVLRTOTALFRETE").SetAsCurrency(l.TotalFrete);
  if (FUF_DAO->SearchKey("bdSIGLAUF", {Variant(l.UF)})) d.FN("BDCODUF").SetAsInteger(FUF_DAO->FN("bdCODUF").AsInteger());
  d.Post();
}

void TImportacaoCTRMGR::SetDadosD160(const TLinhaCTR& l) {
  TOKA_EMP_TD160CARGATRANSMGR& d = *FDAO_D160;
  d.Append();
  d.FN("BDCODEMP").SetAsInteger(FCodEmp);
  d.FN("BDCHAVE").SetAsInteger(FChaveLan);
  d.FN("bdSEQ").SetAsInteger(wSeq);
  d.FN("bdDATAEMISSAO").SetAsString(l.DataTexto);
  d.FN("bdNUMDOCINI").SetAsInteger(l.NumIni);
  d.FN("bdNUMDOCFIM").SetAsInteger(l.NumFim);
  d.FN("bdSERIE").SetAsString(l.Serie);
  d.FN("bdESPECIE").SetAsString(l.Especie);
  d.FN("BDORDEMCARTRANS").SetAsInteger(l.OrdemCarga);
  if (const auto [wCod, wCid] = Participante(l.Remetente); wCod > 0) {
    d.FN("BDCODTERREMETENTE").SetAsInteger(wCod);
    if (wCid > 0) d.FN("BDCODCIDREMETENTE").SetAsInteger(wCid);
  }
  d.Post();
  SetDadosD162(l);
}

void TImportacaoCTRMGR::SetDadosD162(const TLinhaCTR& l) {
  TOKA_EMP_TD162DOCFISMGR& d = *FDAO_D160->GetDAOD162();
  d.Append();
  d.FN("BDCODEMP").SetAsInteger(FCodEmp);
  d.FN("BDCHAVE").SetAsInteger(FChaveLan);
  if (TField* f = d.FindField("bdSEQ")) f->SetAsInteger(wSeq);
  d.FN("BDORDEMCARTRANS").SetAsInteger(l.OrdemCarga);
  d.FN("BDORDEMDOCFIS").SetAsInteger(1);
  d.FN("BDNRDOC").SetAsInteger(l.NrDoc);
  d.FN("BDSERIE").SetAsString(l.SerieDoc);
  if (FDOCFIS_DAO->SearchKey("BDDOCFIS", {Variant(l.TipoDoc)}))
    d.FN("BDCODDOCFIS").SetAsInteger(FDOCFIS_DAO->FN("BDCODDOCFIS").AsInteger());
  d.FN("BDDTDOC").SetAsDateTime(l.DataDoc);
  d.FN("BDVLRDOC").SetAsCurrency(l.VlrDoc);
  d.FN("BDVLRMER").SetAsCurrency(l.VlrMer);
  d.FN("BDQTDVOL").SetAsCurrency(l.QtdVol);
  d.FN("BDPESOBRUTO").SetAsCurrency(l.PesoBruto);
  d.FN("BDPESOLIQ").SetAsCurrency(l.PesoLiq);
  d.Post();
}

void TImportacaoCTRMGR::ChamaProcessoTreeView() {
  const bool wTemLinhas = (FDAO_D130 && !FDAO_D130->IsEmpty()) || (FDAO_D160 && !FDAO_D160->IsEmpty());
  if (!wTemLinhas) {
    DlgInfOk(cMsgSemDadosImportacao);
    if (FInconsistencias && FInconsistencias->Count() > 0)
      FInconsistencias->Execute(true, false, false, false, "Importação CTR");
    return;
  }
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoCTRTreeView", Owner(), {FDAO_D130, FDAO_D160},
                                              {TObjetoTela(static_cast<TComponent*>(this)),
                                               TObjetoTela::Inteiro(FCodEmp),
                                               TObjetoTela(static_cast<TComponent*>(FInconsistencias))},
                                              FDAO_D130);
}

bool TImportacaoCTRMGR::GravaRevisao(const std::vector<TComponent*>& prListaDAO, std::string& prErro) {
  prErro.clear();
  std::vector<TDAOFactory*> wDAOs;
  for (TComponent* c : prListaDAO)
    if (auto* d = dynamic_cast<TDAOFactory*>(c)) wDAOs.push_back(d);
  if (wDAOs.empty()) return true;
  TConexaoBanco& wConexao = wDAOs.front()->Conexao();
  wConexao.StartTransaction();
  try {
    for (TDAOFactory* d : wDAOs) d->CommitRetanning();
    wConexao.Commit();
  } catch (const std::exception& e) {
    wConexao.Rollback();
    prErro = e.what();
    return false;
  }
  for (TDAOFactory* d : wDAOs) d->DescartaGravados();
  return true;
}

TManipuladorTela ManipuladorRevisaoCTRSemTela(std::vector<std::string>* prLinhas) {
  return [prLinhas](const TPedidoTela& prPedido) {
    std::string wErro;
    if (!TImportacaoCTRMGR::GravaRevisao(prPedido.FListaDAO, wErro)) {
      if (prLinhas) prLinhas->push_back("Importação não confirmada: " + wErro);
      throw Exception("Importação não confirmada: " + wErro);
    }
    if (prPedido.FCallback) prPedido.FCallback();
  };
}

}  // namespace escrita
