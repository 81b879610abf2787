#include "import/framework/uImportacaoLancamentoPadrao.h"

#include <chrono>
#include <limits>

#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uOKA_INT_TRETENCAODBMGR.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/PaisMGR.h"
#include "platform/kvt/dao/Plano_PagamentoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

// ---- TStringListImportacao ------------------------------------------------------------------------

void TStringListImportacao::AddLancamento(const TDadosCabecalhoSLImportacao& prDados) {
  const std::pair<int, int> wChave{prDados.CODEMP, prDados.CHAVE};
  auto it = FIndice.find(wChave);
  if (it == FIndice.end()) {
    FIndice[wChave] = FItens.size();
    FItens.push_back(prDados);
    return;
  }
  TDadosCabecalhoSLImportacao& d = FItens[it->second];
  d.VALORNOTA += prDados.VALORNOTA;
  d.FUNRURAL += prDados.FUNRURAL;
  d.INSS += prDados.INSS;
  d.ISS += prDados.ISS;
  d.IR += prDados.IR;
  d.CSLL += prDados.CSLL;
  d.COFINS += prDados.COFINS;
  d.PIS += prDados.PIS;
}

const TDadosCabecalhoSLImportacao* TStringListImportacao::Find(int prCodEmp, int prChave) const {
  auto it = FIndice.find({prCodEmp, prChave});
  return it == FIndice.end() ? nullptr : &FItens[it->second];
}

void TStringListImportacao::Clear() {
  FItens.clear();
  FIndice.clear();
}

// ---- TImportacaoLancamentoPadrao ------------------------------------------------------------------

namespace uImpLancPadrao_ {
std::string Digitos(const std::string& prTexto) { return TString_KVT::GetRetornaSoNumeros(prTexto); }

// The state registration a new participant takes: the digits when they form a number above 0, the
// exempt marker for "ISENTO"/"ISENTA", else nothing.
std::string IENovoParticipante(const std::string& prIE) {
  const std::string d = Digitos(prIE);
  bool wNumero = false;
  for (char c : d)
    if (c != '0') wNumero = true;
  if (wNumero) return Trim(prIE);
  const std::string u = UpperCase(Trim(prIE));
  // A participant the file gives no registration for is registered exempt, as the header is.
  if (u == "ISENTO" || u == "ISENTA" || u.empty() || u == "#") return "ISENTO";
  return std::string();
}

int Ref(TDateTime prData) {
  int a = 0, m = 0, d = 0;
  DecodeDate(prData, a, m, d);
  return a * 100 + m;
}

// Writes a column of the written row when it has it.
void Escreve(TField* f, const Variant& prValor) {
  if (!f) return;
  // A text longer than its column (a participant's name as a document gives it) is cut to it, as
  // the registry keeps it.
  if (prValor.VarType() == TVarType::String && f->Size() > 0) {
    const std::string t = prValor.AsString();
    if (static_cast<int>(t.size()) > f->Size() && Utf8Length(t) > f->Size()) {
      f->SetAsVariant(Variant(CortaTextoUtf8(t, f->Size())));
      return;
    }
  }
  f->SetAsVariant(prValor);
}

}  // namespace uImpLancPadrao_

TImportacaoLancamentoPadrao::TImportacaoLancamentoPadrao(TComponent* prOwner) : TComponent(prOwner) {
  // Made on the writer, which frees them with it.
  FTABMODELOLANSql = TOKA_BASE_TTABMODELOLANMGR::CreateMgr(this, false, false);
  FTABMODELOLANSql->CommandText("select * from OKA_BASE_TTABMODELOLAN");
  wDAOConfRetencao = TOKA_INT_TRETENCAOMGR::CreateMgr(this, false);
  FPaisSQL = TPaisMGR::CreateMgr(this, false);
  FParGer = TTPARGERMGR::CreateMgr(this);
  FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this, false);
}

TImportacaoLancamentoPadrao::~TImportacaoLancamentoPadrao() {
  // Handed references are only forgotten; what the writer made is freed with it as its components.
  FDAOLancPadrao = nullptr;
  FDAOTerceiro = nullptr;
  FDAOMovPar = nullptr;
  FDAOAcoesTroca = nullptr;
  FInconsistencias = nullptr;
  FParGerDado = nullptr;
}

void TImportacaoLancamentoPadrao::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDAOLancPadrao) FDAOLancPadrao = nullptr;
  if (prComponent == FDAOTerceiro) FDAOTerceiro = nullptr;
  if (prComponent == FDAOMovPar) FDAOMovPar = nullptr;
  if (prComponent == FDAOAcoesTroca) FDAOAcoesTroca = nullptr;
  if (prComponent == FParGerDado) FParGerDado = nullptr;
  if (prComponent == FDAOEmpresaSQL) FDAOEmpresaSQL = nullptr;
}

bool TImportacaoLancamentoPadrao::Dado(const std::string& v) { return Trim(v) != "#"; }

int64_t TImportacaoLancamentoPadrao::InteiroVariant(const Variant& v) {
  if (v.IsNull()) return -1;
  return StrToInt64Def(Trim(v.AsString()), -1);
}

int TImportacaoLancamentoPadrao::ReferenciaData(TDateTime prData) {
  return prData.Value > 0 ? uImpLancPadrao_::Ref(prData) : GetRefMicro();
}

void TImportacaoLancamentoPadrao::SetDAOLancamento(TDAOFactory* prDAO) {
  if (FDAOLancPadrao) FDAOLancPadrao->RemoveFreeNotification(this);
  FDAOLancPadrao = prDAO;
  if (prDAO) prDAO->FreeNotification(this);
  if (prDAO && FDAOAcoesTroca) FDAOAcoesTroca->SetObjListaDaoConsulta(prDAO->GetObjListaDaoConsulta());
}

TLancamentoPadraoMGR* TImportacaoLancamentoPadrao::GetDAOLancamento() const {
  return dynamic_cast<TLancamentoPadraoMGR*>(FDAOLancPadrao);
}

void TImportacaoLancamentoPadrao::SetDAOTerceiro(TDAOFactory* prDAO) {
  if (FDAOTerceiro) FDAOTerceiro->RemoveFreeNotification(this);
  FDAOTerceiro = prDAO;
  if (prDAO) prDAO->FreeNotification(this);
  if (TLancamentoPadraoMGR* l = GetDAOLancamento(); l && prDAO && !l->GetDAOTerceiros()) l->SetDAOTerceiros(prDAO);
}

void TImportacaoLancamentoPadrao::SetDAOAcoesTroca(TOKA_BASE_TPLANOACOESTROCAMGR* prDAO) {
  FDAOAcoesTroca = prDAO;
  FPlanoAcoesProprio = false;
  if (prDAO) prDAO->FreeNotification(this);
}

void TImportacaoLancamentoPadrao::SetFDAOEmpresaSQL(std::unique_ptr<TEmpresasMGR> prDAO) {
  // The writer's own company manager is freed; the one handed over becomes the writer's.
  delete FDAOEmpresaSQL;
  FDAOEmpresaSQL = prDAO.release();
  if (FDAOEmpresaSQL) {
    if (FDAOEmpresaSQL->Owner()) FDAOEmpresaSQL->Owner()->RemoveComponent(FDAOEmpresaSQL);
    InsertComponent(FDAOEmpresaSQL);
  }
}

void TImportacaoLancamentoPadrao::SetCNPJTerLay(const std::string& v) {
  // The documents of a file name the same participant one after another: the last number given is
  // masked once (a cache of one, which a file of many participants does not make grow; it starts
  // as the empty number's, the empty text).
  if (v != FUltimoCNPJ) {
    FMascaraUltimoCNPJ = Trim(v).empty() ? std::string() : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(v);
    FUltimoCNPJ = v;
  }
  FCNPJTerLay = FMascaraUltimoCNPJ;
}

void TImportacaoLancamentoPadrao::SetDescNatOp(const std::string& v) { FDescNatOp = AnsiUpperCase(v); }

void TImportacaoLancamentoPadrao::InicializaVariaveis() {
  FCodTer = 0;
  FCodCid = -1;
  FNomeTer.clear();
  FCNPJTer.clear();
  FUFTer.clear();
  FCodPaisTer = 0;
  FCodEmpLay = -1;
  FNumDocIniLay = Variant(-1);
  FNumDocFimLay = Variant(-1);
  FDataEmissaoLay = TDateTime(-1.0);
  FEspecieLay = "#";
  FSerieLay = "#";
  FCodTerLay = -1;
  FCNPJTerLay = "#";
  FIETERLay = "#";
  FUFTerLay = "#";
  FAltCodTerLay = -1;
  FRefLanLay = -1;
  FDataCancLay = TDateTime(-1.0);
  FChaveNFeLay = "#";
  FChaveNFeComoDada = false;
  FCondPgtoLay = -1;
  FValorNotaLay = FVlrFreteLay = FDescontoNotaLay = Currency(-1);
  FSubSerieLay = "#";
  FVLRRETPISLay = FVLRRETCOFINSLay = FVLRRETCSOCIALLay = FVLRRETIRLay = Currency(-1);
  FCodTipoLay = -1;
  FCODSTATUSLANLay = -1;
  FCHAVETALONLAY = -1;
  FVlrBC = Currency(-1);
  FIDPulvo = 0;
  FMANTERTERCEIRO = false;
  FManterPartTela = false;
  FVLRISSRETLay = Currency(-1);
  FCodRecPis = FCodRecCofins = FCodRecCSLL = FCodRecIR = -1;
  // The participant's nickname and name are kept by the Parts' table; the other-documents writer
  // relies on them being cleared per record, and a name carried to the next note would be wrong.
  FApelidoTerLay = "#";
  FNomeTerLay = "#";
}

bool TImportacaoLancamentoPadrao::ExisteRegistro() { return false; }

bool TImportacaoLancamentoPadrao::LancamentoExistente(bool prEditar) {
  // Editing needs a row: a caller asking to edit an empty manager gets the existence check.
  if (prEditar && FDAOLancPadrao->RecordCount() > 0 && !FDAOLancPadrao->Eof()) return true;
  return ExisteRegistro();
}

bool TImportacaoLancamentoPadrao::ModoLote() const {
  return FDAOLancPadrao && FDAOLancPadrao->GetHugeFileForTpIntegracao();
}

TField* TImportacaoLancamentoPadrao::Campo(const char* prCampo) const {
  return FDAOLancPadrao ? FDAOLancPadrao->FindField(prCampo) : nullptr;
}

TField* TImportacaoLancamentoPadrao::Campo(const TColunaDAO& prCampo) const {
  return FDAOLancPadrao ? FDAOLancPadrao->FindField(prCampo) : nullptr;
}

void TImportacaoLancamentoPadrao::Escreve(const char* prCampo, const Variant& prValor) const {
  uImpLancPadrao_::Escreve(Campo(prCampo), prValor);
}

void TImportacaoLancamentoPadrao::Escreve(const TColunaDAO& prCampo, const Variant& prValor) const {
  uImpLancPadrao_::Escreve(Campo(prCampo), prValor);
}

std::string TImportacaoLancamentoPadrao::SiglaUFCidade(int prCodCid) {
  if (prCodCid <= 0 || !FDAOLancPadrao) return std::string();
  if (auto it = FSiglasUFCidades.find(prCodCid); it != FSiglasUFCidades.end()) return it->second;
  TTextoSQL w("SELECT U.BDSIGLAUF FROM TCIDADE C JOIN TUF U ON (U.BDCODUF = C.BDCODUF) WHERE C.BDCODCID = ");
  w << prCodCid;
  const Variant v = FDAOLancPadrao->Conexao().ValorSQL(w.Texto());
  const std::string wSigla = v.IsNull() ? std::string() : Trim(v.AsString());
  // A city not found yet may be registered later: only a state found is kept.
  if (!wSigla.empty()) FSiglasUFCidades[prCodCid] = wSigla;
  return wSigla;
}

int TImportacaoLancamentoPadrao::CodigoUFSigla(const std::string& prSigla) {
  const std::string wSigla = UpperCase(Trim(prSigla));
  if (!Dado(wSigla) || wSigla.size() != 2 || !FDAOLancPadrao) return 0;
  TTextoSQL w("SELECT FIRST 1 BDCODUF FROM TUF WHERE BDSIGLAUF = ");
  w.Literal(wSigla);
  const Variant v = FDAOLancPadrao->Conexao().ValorSQL(w.Texto());
  return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
}

std::string TImportacaoLancamentoPadrao::ChaveSpedLancamento() {
  TLancamentoPadraoMGR* l = GetDAOLancamento();
  return l ? l->GetChaveSped() : std::string();
}

bool TImportacaoLancamentoPadrao::GetZeraNota() {
  TTPARGERMGR* p = FParGerDado ? FParGerDado : FParGer;
  return p && p->GetZERANFCANCELADA();
}

void TImportacaoLancamentoPadrao::ControlaSituacaoNF() {
  FNotaZerada = false;
  if (!GetZeraNota() || !FDAOLancPadrao) return;
  TField* f = Campo("BDCODSITNF"_dao);
  if (!f || f->IsNull() || Trim(f->AsString()).empty()) return;
  if (!TVerificaoNotasCanceladas::IsCancelada(f->AsInteger())) return;
  FValorNotaLay = FVlrFreteLay = FDescontoNotaLay = Currency();
  FVLRRETPISLay = FVLRRETCOFINSLay = FVLRRETCSOCIALLay = FVLRRETIRLay = Currency();
  FVLRISSRETLay = Currency();
  FNotaZerada = true;
  // The situation is known only after the header's values were added to the row: a cancelled note
  // keeps no value of its own (nor of a file met earlier in the run).
  if (TField* v = Campo("BDVALORNOTA"_dao)) v->SetAsCurrency(Currency());
  if (TField* v = Campo("BDDESCONTONOTA"_dao)) v->SetAsCurrency(Currency());
}

bool TImportacaoLancamentoPadrao::SetDAOEmpresaSQL(int prCodEmp) {
  if (!FDAOEmpresaSQL) FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this, false);
  if (!FDAOEmpresaSQL->GetCommandText().empty() && FDAOEmpresaSQL->RecordCount() > 0 &&
      FDAOEmpresaSQL->SearchKey("BDCODEMP", {Variant(prCodEmp)}))
    return true;
  // (no code is no company: asked for company 0 the procedure answers every company)
  if (prCodEmp > 0) {
    TTextoSQL w("Select * from SP_CONSULTAEMPRESAS_SIS(");
    w << GetRefMicro() << "," << prCodEmp;
    if (FCarregaTodasEmpresas)
      w << ",NULL)";
    else
      w << ",0)";
    FDAOEmpresaSQL->CommandText(w.Texto());
    // The row of the company asked for, never merely the first one the procedure answers.
    if (FDAOEmpresaSQL->SearchKey("BDCODEMP", {Variant(prCodEmp)})) return true;
  }
  // A miss holds no company: nothing another company's row says is read for this one.
  FDAOEmpresaSQL->EmptyDataSetDao();
  return false;
}

void TImportacaoLancamentoPadrao::ExigeEmpresaSQL(int prCodEmp) {
  if (SetDAOEmpresaSQL(prCodEmp)) return;
  throw Exception("Empresa " + std::to_string(prCodEmp) +
                  " não cadastrada: o documento não foi lançado; veja as empresas com \"escrita empresa listar\" "
                  "ou cadastre-a com \"escrita empresa criar\".");
}

TOKA_INT_TSPED_PIS_COFINSMGR* TImportacaoLancamentoPadrao::GetDAOIntEmp() {
  const int wRef = ReferenciaData(FDataEmissaoLay);
  if (!FDAOIntEmp) FDAOIntEmp = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(this, false);
  if (FDAOIntEmpCodEmp != FCodEmpLay || FDAOIntEmpRef != wRef) {
    FDAOIntEmp->GetDadosExportacao(FCodEmpLay, wRef);
    FDAOIntEmpCodEmp = FCodEmpLay;
    FDAOIntEmpRef = wRef;
  }
  return FDAOIntEmp;
}

int TImportacaoLancamentoPadrao::GetTipoMovimento() const {
  if (!FDAOMovPar) return 0;
  if (FDAOMovPar->InheritsFrom("TMovParEntMGR")) return 1;
  if (FDAOMovPar->InheritsFrom("TMovParSaiMGR")) return 5;
  if (FDAOMovPar->InheritsFrom("TMovParSerMGR")) return 9;
  return 0;
}

const TEmpresaImportacao& TImportacaoLancamentoPadrao::GetDadosEmpresa() {
  if (FCodEmpLay < 0 || FEmpresa.CodEmp == FCodEmpLay || !FDAOLancPadrao) return FEmpresa;
  TTextoSQL w(
      "SELECT BDLANCAPARCELAAUTO, BDRETPARCSLL, BDRETPARISSQN, BDRETPARIRRF, BDRETPARCOFINS, BDRETPARPIS, "
      "BDNAOVALIDACONTRATO FROM TEMPRESAS WHERE BDCODEMP = ");
  w << FCodEmpLay;
  auto l = FDAOLancPadrao->Conexao().ConsultaSQL(w.Texto());
  TEmpresaImportacao e;
  e.CodEmp = FCodEmpLay;
  if (!l.empty()) {
    auto b = [&](size_t i) { return !l[0][i].IsNull() && UpperCase(Trim(l[0][i].AsString())) == "TRUE"; };
    e.LANCAPARCELAAUTO = b(0);
    e.RETPARCSLL = b(1);
    e.RETPARISSQN = b(2);
    e.RETPARIRRF = b(3);
    e.RETPARCOFINS = b(4);
    e.RETPARPIS = b(5);
    e.NAOVALIDACONTRATO = b(6);
  }
  FEmpresa = e;
  return FEmpresa;
}

// ---- participants -----------------------------------------------------------------------------------

void TImportacaoLancamentoPadrao::SetDadosTerceiros() {
  const bool wTemCNPJ = Dado(FCNPJTerLay) && !Trim(FCNPJTerLay).empty();
  bool wAchou = false;
  if (FAltCodTerLay == 1 && FDAOTerceiro) {
    TDAOFactory* t = FDAOTerceiro;
    TDAOFactory* wRef = nullptr;
    for (TDAOFactory* a : t->GetAggregates())
      if (UpperCase(a->GetDataSetName()) == "TBTERCEIRO_REF") wRef = a;
    bool wAchouRef = false;
    if (FCodTerLay <= 0 && wTemCNPJ) {
      wAchou = t->SearchKey("BDCGCTER", {Variant(FCNPJTerLay)});
      if (wRef && wAchou) wAchouRef = wRef->SearchKey("BDCODTER", {Variant(t->FieldByName("BDCODTER"_dao).AsInteger())});
    } else if (FCodTerLay > 0) {
      wAchou = t->SearchKey("BDCODTER", {Variant(FCodTerLay)});
      if (wRef) wAchouRef = wRef->SearchKey("BDCODTER", {Variant(FCodTerLay)});
    }
    if (wAchou) {
      FCodTer = t->FieldByName("BDCODTER"_dao).AsInteger();
      FCNPJTer = t->FieldByName("BDCGCTER"_dao).AsString();
      TDAOFactory* wDados = wAchouRef ? wRef : t;
      FNomeTer = TDAOFactory::CampoTexto(wDados, "BDNOMETER"_dao);
      if (FNomeTer.empty()) FNomeTer = TDAOFactory::CampoTexto(t, "BDNOMETER"_dao);
      FCodPaisTer = TDAOFactory::CampoInteiro(wDados, "BDCODPAIS"_dao);
      const int wCid = TDAOFactory::CampoInteiro(wDados, "BDCODCID"_dao);
      FUFTer = SiglaUFCidade(wCid);
      if (wCid > 0) FCodCid = wCid;
    }
  } else if (FAltCodTerLay == 0) {
    if (!FDAOTerceiroNaBase) {
      FDAOTerceiroNaBase = TTERCEIROMGR::CreateMgr(this, false);
      FDAOTerceiroNaBase->SetCompentencia(ReferenciaData(FDataEmissaoLay));
    }
    const auto wVisto = FCodTerLay > 0 ? FTerceirosNaBase.end() : FTerceirosNaBase.find(FCNPJTerLay);
    if (wVisto != FTerceirosNaBase.end()) {
      wAchou = true;
      const TTerceiroNaBase& r = wVisto->second;
      FCodTer = r.Codigo;
      FNomeTer = r.Nome;
      FCNPJTer = r.CNPJ;
      FCodPaisTer = r.Pais;
      FUFTer = SiglaUFCidade(r.Cidade);
      if (r.Cidade > 0) FCodCid = r.Cidade;
    } else if (FCodTerLay > 0 || wTemCNPJ) {
      // The file's document reaches the statement only as a quoted literal.
      TTextoSQL w("select * from VW_TTERCEIRO where ");
      if (FCodTerLay > 0) {
        w << " BDCODTER = " << FCodTerLay;
      } else {
        // The view's document (the reference row's, else the registry's) has no index: the codes
        // holding the document in either registry come first through theirs, and the view is read
        // for those codes only (once per document, as the statement was kept before).
        if (!FDocumentoNaBaseLido || FDocumentoNaBase != FCNPJTerLay) {
          TTextoSQL c("select BDCODTER from TTERCEIRO where BDCGCTER = ");
          c.Literal(FCNPJTerLay);
          c << " union select BDCODTER from TTERCEIRO_REF where BDCGCTER = ";
          c.Literal(FCNPJTerLay);
          FCodigosDocumentoNaBase.clear();
          for (const auto& r : FDAOTerceiroNaBase->Conexao().ConsultaSQL(c.Texto()))
            FCodigosDocumentoNaBase.push_back(r[0].AsInteger());
          FDocumentoNaBase = FCNPJTerLay;
          FDocumentoNaBaseLido = true;
        }
        if (FCodigosDocumentoNaBase.empty()) {
          w << " 1 = 0";
        } else {
          w << " BDCODTER in (";
          for (size_t i = 0; i < FCodigosDocumentoNaBase.size(); ++i) {
            if (i > 0) w << ",";
            w << FCodigosDocumentoNaBase[i];
          }
          w << ") and bdCGCTER = ";
          w.Literal(FCNPJTerLay);
        }
      }
      if (w.Texto() != FDAOTerceiroNaBase->GetCommandText()) FDAOTerceiroNaBase->CommandText(w.Texto());
      TDAOFactory* t = FDAOTerceiroNaBase;
      if (FCodTerLay > 0)
        wAchou = t->SearchKey("BDCODTER", {Variant(FCodTerLay)});
      else
        wAchou = t->SearchKey("BDCGCTER", {Variant(FCNPJTerLay)}) || t->SearchKey("BDAPELIDOTER", {Variant(FCNPJTerLay)});
      if (wAchou) {
        FCodTer = t->FieldByName("BDCODTER"_dao).AsInteger();
        FNomeTer = t->FieldByName("BDNOMETER"_dao).AsString();
        FCNPJTer = t->FieldByName("BDCGCTER"_dao).AsString();
        FCodPaisTer = TDAOFactory::CampoInteiro(t, "BDCODPAIS"_dao);
        const int wCid = TDAOFactory::CampoInteiro(t, "BDCODCID"_dao);
        FUFTer = SiglaUFCidade(wCid);
        if (wCid > 0) FCodCid = wCid;
        if (FCodTerLay <= 0) FTerceirosNaBase[FCNPJTerLay] = {FCodTer, FCodPaisTer, wCid, FNomeTer, FCNPJTer};
      }
    }
  } else if (FAltCodTerLay == -1 && wTemCNPJ) {
    // Linked to the registry after the run: meanwhile the file's document is the participant (two
    // notes of one number from two participants stay two notes).
    FCNPJTer = FCNPJTerLay;
  }
  if (FImportarTerceiros) {
    if (!wAchou) AddTerceiro();
    FUFTerLay = "#";
  }
}

int TImportacaoLancamentoPadrao::ResolveParticipante(int& prAlt) {
  FCodTer = 0;
  SetDadosTerceiros();
  prAlt = FCodTer > 0 ? FAltCodTerLay : 0;
  return FCodTer > 0 ? FCodTer : 0;
}

void TImportacaoLancamentoPadrao::AddTerceiro() {
  // Participants are created only in a registry handed by the importer.
  TDAOFactory* t = FDAOTerceiro;
  const std::string wCNPJ = Trim(FCNPJTerLay);
  if (!t || wCNPJ == "#" || wCNPJ.empty() || FCNPJTerLay == "00.000.000/0000-00") return;
  if (!t->SearchKey("BDCGCTER", {Variant(FCNPJTerLay)})) {
    // From the registry's sequence: a count of the rows at hand would take a stored participant's code.
    const int wCodigo = CodigoNovoParticipante(*t);
    using TDoc = TCNPJ_CPF_CEI_CAEPF_KVT;
    const std::string wCGC = TDoc::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(TDoc::SemPontuacao(FCNPJTerLay));
    const std::string wIE = uImpLancPadrao_::IENovoParticipante(FIETERLay);
    const TDateTime wHoje = Date();
    // The document's month, as the NF-e and SPED imports register theirs: the month's files find it.
    const int wRef = ReferenciaData(FDataEmissaoLay);
    auto wEscreve = [](TDAOFactory* d, const char* c, const Variant& v) {
      if (TField* f = d->FindField(c)) f->SetAsVariant(v);
    };
    t->Append();
    t->FieldByName("BDCODTER"_dao).SetAsInteger(wCodigo);
    t->FieldByName("BDCGCTER"_dao).SetAsString(wCGC);
    wEscreve(t, "BDCGCTER_TMP", Variant(wCGC));
    wEscreve(t, "BDREFEMP", Variant(wRef));
    wEscreve(t, "BDAPELIDOTER", Variant(std::string("_")));
    if (!wIE.empty()) wEscreve(t, "BDIETER", Variant(wIE));
    if (FCodTipoLay >= 0) wEscreve(t, "BDCODTIPO", Variant(FCodTipoLay));
    wEscreve(t, "BDDATACADTER", Variant(wHoje));
    if (Dado(FNomeTerLay)) wEscreve(t, "BDNOMETER", Variant(FNomeTerLay));
    if (FCodBrasil > 0 && !wCGC.empty()) {
      wEscreve(t, "BDCODPAIS", Variant(FCodBrasil));
      wEscreve(t, "bdDESCPAISLayout", Variant(FDescPais));
    }
    // A document that gives the state and no city (a Sintegra line): the participant keeps its
    // state, which its city gives once one is registered.
    if (const int wUF = CodigoUFSigla(FUFTerLay); wUF > 0) wEscreve(t, "BDCODUF", Variant(wUF));
    t->Post();
    for (TDAOFactory* r : t->GetAggregates()) {
      if (UpperCase(r->GetDataSetName()) != "TBTERCEIRO_REF") continue;
      r->Append();
      r->FieldByName("BDCODTER"_dao).SetAsInteger(wCodigo);
      r->FieldByName("BDREFEMP"_dao).SetAsInteger(wRef);
      wEscreve(r, "BDAPELIDOTER", Variant(std::string("_")));
      if (!wIE.empty()) wEscreve(r, "BDIETER", Variant(wIE));
      wEscreve(r, "BDDATACADTER", Variant(wHoje));
      if (Dado(FNomeTerLay)) wEscreve(r, "BDNOMETER", Variant(FNomeTerLay));
      wEscreve(r, "BDCGCTER", Variant(wCGC));
      if (FCodBrasil > 0 && !wCGC.empty()) wEscreve(r, "BDCODPAIS", Variant(FCodBrasil));
      r->Post();
    }
    t->SearchKey("BDCODTER", {Variant(wCodigo)});
  }
  FCodTer = t->FieldByName("BDCODTER"_dao).AsInteger();
  FCNPJTer = t->FieldByName("BDCGCTER"_dao).AsString();
  if (!FCNPJTerLay.empty() && FCodBrasil > 0) FCodPaisTer = FCodBrasil;
  FAltCodTerLay = 1;
}

// ---- the header -------------------------------------------------------------------------------------

void TImportacaoLancamentoPadrao::IniciaSeqChave(TDAOFactory& prDAO) {
  FSeqChaveIniciada = true;
  if (!FChavesPrevistas) return;
  // A new document is numbered after the last key the server has handed out for its table: the
  // confirm gives the run's new documents, in the order of their provisional keys, the block that
  // comes next, so in the usual run (no other run took keys of the table in between, no document
  // was dropped) each one is staged under the key it is stored under and the confirm moves no row.
  // The confirm still reserves that block and re-keys whatever it finds elsewhere, so the stored
  // keys are the same as when the run is numbered from 1. Documents held in memory are numbered the
  // same way, so that the review names a document by the same key whether it was staged or held.
  std::string wTabela = prDAO.GetTableName();
  if (StartsText("TMP_", wTabela) && EndsText("_TEMP", wTabela)) wTabela = wTabela.substr(4, wTabela.size() - 9);
  const TChaveTabela* wChave = ProcuraChaveTabela(wTabela);
  if (!wChave || !SameText(wChave->Tabela, wTabela) || !SameText(wChave->CampoChave, "BDCHAVE")) return;
  const int64_t wUltima = UltimaChaveReservada(prDAO.Conexao(), wChave->Nome);
  // Room for the run's documents below the largest key.
  if (wUltima > 0 && wUltima < std::numeric_limits<int>::max() / 2) FSeqChave = static_cast<int>(wUltima);
}

void TImportacaoLancamentoPadrao::SetRegistro(bool prSegundaPassada, bool prEditar) {
  FGravou = false;
  TDAOFactory* d = FDAOLancPadrao;
  if (!d) throw Exception("Programador: o DAO do lançamento não foi definido na classe de importação.");
  TLancamentoPadraoMGR* l = GetDAOLancamento();

  // 1. Participant.
  if (ModoLote()) {
    if (FCodTer <= 0 && FCNPJTer.empty() && Dado(FCNPJTerLay)) FCNPJTer = FCNPJTerLay;
  } else if (FAltCodTerLay == 1 && !FDAOTerceiro) {
    MessageDlgKVT("Faltou setar o DAO de Terceiros", mtWarning, {mbOK}, 0);
    return;
  } else {
    SetDadosTerceiros();
  }

  // 2.-4. Existence: edit the header, or append one under a provisional key.
  const bool wExiste = LancamentoExistente(prEditar);
  if (wExiste) {
    if (!prSegundaPassada && l) l->SetExisteLancamento(true);
    d->Edit();
    FChaveLancamento = d->FieldByName("BDCHAVE"_dao).AsInteger();
    FStateDAOGerado = sdEditDAO;
  } else {
    if (!prSegundaPassada && l) l->SetExisteLancamento(false);
    if (!FSeqChaveIniciada) IniciaSeqChave(*d);
    ++FSeqChave;
    d->Append();
    FChaveLancamento = FIDPulvo != 0 ? FIDPulvo : FSeqChave;
    d->FieldByName("BDCHAVE"_dao).SetAsInteger(FChaveLancamento);
    FStateDAOGerado = sdInsertDAO;
    Escreve("BDCODSTATUSLAN"_dao, Variant(2));
  }
  FGravou = true;

  // 5. Company.
  if (FCodEmpLay >= 0) d->FieldByName("BDCODEMP"_dao).SetAsInteger(FCodEmpLay);

  // 6. The company's exchange plans, loaded once for the run.
  if (FCodEmpLay > 0 && FCodEmpLay != FCodEmpAnt && !FDAOAcoesTroca) {
    FDAOAcoesTroca = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, false);
    FPlanoAcoesProprio = true;
    FDAOAcoesTroca->SetObjListaDaoConsulta(d->GetObjListaDaoConsulta());
    SetDAOEmpresaSQL(FCodEmpLay);
    FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmpLay, GetRefMicro(), 0, nullptr, tltAmbos, 0);
  }

  // 7. Document numbers, date, species, series (not for other documents).
  if (!d->InheritsFrom("TOKA_EMP_TMOVDEMAISDOC_F100MGR")) {
    if (InteiroVariant(FNumDocIniLay) > 0) Escreve("BDNUMDOCINI"_dao, FNumDocIniLay);
    if (InteiroVariant(FNumDocFimLay) > 0) Escreve("BDNUMDOCFIM"_dao, FNumDocFimLay);
    if (TField* fFim = Campo("BDNUMDOCFIM"_dao))
      if (TField* fIni = Campo("BDNUMDOCINI"_dao))
        if (StrToInt64Def(Trim(fFim->AsString()), 0) == 0 && StrToInt64Def(Trim(fIni->AsString()), 0) > 0)
          fFim->SetAsString(fIni->AsString());
    if (DataDada(FDataEmissaoLay)) Escreve("BDDATAEMISSAO"_dao, Variant(FDataEmissaoLay));
    if (Dado(FEspecieLay)) Escreve("BDESPECIE"_dao, Variant(FEspecieLay));
    if (Dado(FSerieLay)) {
      // An existing header with another series keeps its series.
      TField* fSerie = Campo("BDSERIE"_dao);
      const bool wMesma = fSerie && Trim(fSerie->AsString()) == Trim(FSerieLay);
      if (!wExiste || wMesma) {
        Escreve("BDSERIE"_dao, Variant(FSerieLay));
        Escreve("BDSERIEORIGINAL"_dao, Variant(FSerieLay));
      }
    }
    Escreve("BDSUBSERIE"_dao, Variant(Dado(FSubSerieLay) ? FSubSerieLay : std::string()));
  }

  // 8. Participant code.
  if (!FMANTERTERCEIRO && !FManterPartTela && !prSegundaPassada) {
    if (FCodTer > 0)
      Escreve("BDCODTER"_dao, Variant(FCodTer));
    else if (TField* f = Campo("BDCODTER"_dao))
      f->Clear();
  }
  // 9. A participant without document (none given, or given empty): name and nickname.
  if (!Dado(FCNPJTerLay) || Trim(FCNPJTerLay).empty()) {
    if (!FNomeTerLay.empty() && Dado(FNomeTerLay)) Escreve("BDNOMETER"_dao, Variant(FNomeTerLay));
    if (!FApelidoTerLay.empty() && Dado(FApelidoTerLay)) Escreve("BDAPELIDOTER"_dao, Variant(FApelidoTerLay));
  }
  // 10. Document of the participant.
  if (FCodTer < 1) {
    if (Dado(FCNPJTerLay) && !FCNPJTerLay.empty()) Escreve("BDCNPJ"_dao, Variant(FCNPJTerLay));
  } else {
    Escreve("BDNOMETER"_dao, Variant(FNomeTer));
    Escreve("BDCNPJ"_dao, Variant(FCNPJTer));
  }
  // 11. Lookup kind and talon.
  if (FAltCodTerLay >= 0) Escreve("BDALTCODTER"_dao, Variant(FAltCodTerLay));
  if (FCHAVETALONLAY >= 0) Escreve("BDCHAVETALON"_dao, Variant(FCHAVETALONLAY));
  // 12. Participant's state.
  if (Dado(FUFTerLay)) {
    Escreve("BDSIGLAUFTER"_dao, Variant(FUFTerLay));
  } else if (!FUFTer.empty()) {
    if (TField* f = Campo("BDSIGLAUFTER"_dao); f && Trim(f->AsString()).empty()) f->SetAsString(FUFTer);
  }
  // 13. Reference, cancellation, access key.
  if (FRefLanLay > 0) Escreve("BDREFLAN"_dao, Variant(FRefLanLay));
  if (DataDada(FDataCancLay)) Escreve("BDDATACANC"_dao, Variant(FDataCancLay));
  // The key comes masked (59 characters); the column keeps its 44 letters and digits. (A service
  // note's key given by SetChaveNFSeLay is kept as given.)
  if (Dado(FChaveNFeLay))
    Escreve("BDCHAVENFE"_dao, Variant(FChaveNFeComoDada ? FChaveNFeLay : TChaveNFE::SemSinais(FChaveNFeLay)));
  // 14. Note value: the same note met again adds its value.
  if (Dado(FValorNotaLay)) {
    if (TField* f = Campo("BDVALORNOTA"_dao)) f->SetAsCurrency(f->AsCurrency() + FValorNotaLay);
    Escreve("BDSETADOVALORNOTA"_dao, Variant(1));
  }
  // 15. Freight added to the note value when the company says so (not for SPED imports, 103/104).
  if (Dado(FVlrFreteLay) && FCodTipoLay != 103 && FCodTipoLay != 104) {
    SetDAOEmpresaSQL(FCodEmpLay);
    if (UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDSOMFREVLRCONTAB"_dao))) == "TRUE")
      if (TField* f = Campo("BDVALORNOTA"_dao)) f->SetAsCurrency(f->AsCurrency() + FVlrFreteLay);
  }
  // 16. Payment condition.
  if (!prSegundaPassada) {
    bool wParcelaAuto = false;
    if (FDAOEmpresaSQL && FCodEmpLay >= 0) {
      SetDAOEmpresaSQL(FCodEmpLay);
      wParcelaAuto = UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDLANCAPARCELAAUTO"_dao))) == "TRUE";
    }
    Escreve("BDCONDPGTO"_dao, Variant(wParcelaAuto ? 1 : (FCondPgtoLay >= 0 ? FCondPgtoLay : 0)));
  }
  // 17. Discount.
  if (FDescontoNotaLay.Raw() > 0) {
    Escreve("BDDESCONTONOTA"_dao, Variant(FDescontoNotaLay));
    Escreve("BDDESCONTOAJUSTO"_dao, Variant(std::string("TRUE")));
  }
  // 18. Entry type.
  if (FCodTipoLay >= 0) {
    Escreve("BDCODTIPO"_dao, Variant(FCodTipoLay));
    Escreve("BDTIPOLANINCLU"_dao, Variant(FCodTipoLay));
  }
  // 19. User.
  Escreve("BDCODUSU"_dao, Variant(WP_CODIGOUSUARIO()));
  Escreve("BDCODUSUINCLU"_dao, Variant(WP_CODIGOUSUARIO()));
  // 20. Company of the previous header; status.
  FCodEmpAnt = FCodEmpLay;
  if (FCODSTATUSLANLay >= 0) Escreve("BDCODSTATUSLAN"_dao, Variant(FCODSTATUSLANLay));
  // 21. Participant kept from the screen.
  if (Campo("BDMANTERPART"_dao)) {
    if (!prSegundaPassada) {
      if (FCodTerLay > 0) Escreve("BDCODTER"_dao, Variant(FCodTerLay));
      Escreve("BDMANTERPART"_dao, Variant(std::string(FManterPartTela ? "TRUE" : "FALSE")));
    }
    if (FIsSegregacao && FManterParticipanteSegreg) Escreve("BDMANTERPART"_dao, Variant(std::string("TRUE")));
  }
  // 22. The participant's state registration.
  if (!prSegundaPassada && Campo("BDIETER"_dao))
    Escreve("BDIETER"_dao, Variant((!FIETERLay.empty() && Dado(FIETERLay)) ? FIETERLay : std::string("ISENTO")));
}

// ---- installments -----------------------------------------------------------------------------------

bool TImportacaoLancamentoPadrao::ManterParcela(int prCodEmp, bool prSetParcela) {
  SetDAOEmpresaSQL(prCodEmp);
  if (!ClassNameIs("TImportacaoLancamentoServico")) return false;
  auto b = [&](const char* c) { return UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, c))) == "TRUE"; };
  if (b("BDLANCAPARCELAAUTO") && !b("BDMANTERPARCELAS")) return false;
  return (FDAOMovPar && FDAOMovPar->RecordCount() > 0) || prSetParcela;
}

void TImportacaoLancamentoPadrao::SetDadosParcelamentoAutomatico(
    int prCodEmp, const TStringListImportacao* prList, TfrStatusProcesso* prStatusProgresso,
    const std::vector<std::pair<std::string, TDadosParcelamentoNFS>>* prListaValoresParcelamento) {
  TDAOFactory* d = FDAOLancPadrao;
  TDAOFactory* wItens = d ? d->GetDaoAgregado("TLancamentoItemServicoMGR") : nullptr;
  if (!FDAOMovPar || !d) return;
  const bool wManter = ManterParcela(prCodEmp, false);
  if (!wManter) FDAOMovPar->EmptyDataSetDao();
  const std::string wTexto = "Gerando parcelas conforme configuração da empresa, aguarde...";
  // Bulk mode: the database generates the installments of the whole session in one call.
  if (ModoLote()) {
    if (prStatusProgresso) prStatusProgresso->setPrimaryStatusLabel(wTexto);
    FDAOMovPar->SetSessaoImp(d->GetSessaoImp());
    // The installments of other documents are of their own kind (GetTipoMovimento knows only the
    // entries, exits and services).
    const TTipoMovimento wTipo = FDAOMovPar->InheritsFrom("TMovParDemDocMGR")
                                     ? tmDemDoc
                                     : static_cast<TTipoMovimento>(GetTipoMovimento());
    FDAOMovPar->GerarParcelasAutomaticasHugeFile(wTipo, prCodEmp, true);
    return;
  }
  if (!prList) return;
  if (!FDAOPlanoPagamento) FDAOPlanoPagamento = TPlano_PagamentoMGR::CreateMgr(this);
  if (!FDAOEmpresaSQL) return;
  if (prStatusProgresso) {
    prStatusProgresso->setPrimaryStatusLabel(wTexto);
    prStatusProgresso->setPrimaryMaxProgress(100);
    prStatusProgresso->setPrimaryStatusProgress(0);
  }
  SetDAOEmpresaSQL(prCodEmp);
  auto b = [&](const char* c) { return UpperCase(Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, c))) == "TRUE"; };
  const int wPlanoEmpresa = b("BDLANCAPARCELAAUTO") ? TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODIGOPLA"_dao) : 0;
  // The company's whole registry row, as the installment screen reads it: the deductions of the
  // withheld taxes (BDRETPAR...) and the assessment basis are not among the columns of the company
  // query of the import.
  std::unique_ptr<TSQLMGR> wEmpresaParcelas(TSQLMGR::CreateMgr(nullptr));
  wEmpresaParcelas->SetConexao(&d->Conexao());
  wEmpresaParcelas->CommandText("select * from TEMPRESAS where BDCODEMP = " + std::to_string(prCodEmp));
  wEmpresaParcelas->First();
  TDAOFactory* wEmpresa = wEmpresaParcelas->IsEmpty() ? FDAOEmpresaSQL : wEmpresaParcelas.get();
  auto wUltima = std::chrono::steady_clock::now();
  const int wQtd = prList->Count();
  for (int i = 0; i < wQtd; ++i) {
    const TDadosCabecalhoSLImportacao& h = prList->Items(i);
    const auto wAgora = std::chrono::steady_clock::now();
    if (prStatusProgresso && wAgora - wUltima > std::chrono::milliseconds(999)) {
      prStatusProgresso->setPrimaryStatusProgress((i + 1) * 100 / wQtd);
      prStatusProgresso->ProcessMessages();
      wUltima = wAgora;
    }
    if (!d->SearchKey("BDCODEMP;BDCHAVE", {Variant(h.CODEMP), Variant(h.CHAVE)})) continue;
    if (wItens) wItens->SearchKey("BDCODEMP;BDCHAVE", {Variant(h.CODEMP), Variant(h.CHAVE)});
    const bool wTemParcela = FDAOMovPar->SearchKey("BDCODEMP;BDCHAVE", {Variant(h.CODEMP), Variant(h.CHAVE)});
    int wPlano = 0;
    if (TDAOFactory::CampoInteiro(d, "BDCODIGOPLAPLANOTROCA"_dao) > 0)
      wPlano = TDAOFactory::CampoInteiro(d, "BDCODIGOPLAPLANOTROCA"_dao);
    else if (wManter)
      wPlano = wTemParcela ? 0 : wPlanoEmpresa;
    else
      wPlano = wPlanoEmpresa;
    auto wRetencoes = [&] {
      FDAOMovPar->setRetencoes(h.PIS.ToDouble(), h.COFINS.ToDouble(), h.CSLL.ToDouble(), h.IR.ToDouble(),
                               h.ISS.ToDouble(), h.INSS.ToDouble(), h.FUNRURAL.ToDouble(),
                               static_cast<TTipoMovimento>(GetTipoMovimento()));
    };
    // The file's installments of this document.
    bool wDoArquivo = false;
    if (prListaValoresParcelamento && !prListaValoresParcelamento->empty()) {
      std::string wChave = h.NUMDOC;
      if (!h.CNPJ.empty()) wChave += "|" + h.CNPJ;
      if (!h.NOMETER.empty()) wChave += "|" + h.NOMETER;
      size_t k = 0;
      while (k < prListaValoresParcelamento->size() && (*prListaValoresParcelamento)[k].first != wChave) ++k;
      if (k < prListaValoresParcelamento->size()) {
        wDoArquivo = true;
        int wNumero = 1;
        for (; k < prListaValoresParcelamento->size() && (*prListaValoresParcelamento)[k].first == wChave; ++k) {
          TDadosParcelamentoNFS wItem = (*prListaValoresParcelamento)[k].second;
          wItem.CodAtvm = TDAOFactory::CampoInteiro(wItens, "BDCODATVM"_dao);
          wRetencoes();
          if (!FDAOMovPar->SearchKey("BDCODEMP;BDCHAVE;BDORDEMPAR;BDPARCELAPAR",
                                     {Variant(h.CODEMP), Variant(h.CHAVE), Variant(wNumero), Variant(wNumero)})) {
            FDAOMovPar->GeraParcelaImpNFS(wNumero, wPlano, TDAOFactory::CampoInteiro(wItens, "BDCODNAT"_dao),
                                          TDAOFactory::CampoInteiro(d, "BDCODTER"_dao), TDAOFactory::CampoTexto(d, "BDNOMETER"_dao),
                                          h, wItem);
            ++wNumero;
          }
        }
      }
    }
    if (wDoArquivo || wPlano <= 0 || TDAOFactory::CampoInteiro(d, "BDCONDPGTO"_dao) != 1) continue;
    if (!FDAOPlanoPagamento->LocalizaPlano(wPlano)) continue;
    std::unique_ptr<TStringList> wDias = FDAOPlanoPagamento->getIntervaloDias(this, wPlano);
    wRetencoes();
    // An entry that keeps no note value (an other document keeps its operation value) is split by
    // the value queued with its header.
    TField* wValorNota = d->FindField("BDVALORNOTA");
    const Currency wValor = wValorNota && !wValorNota->IsNull() ? wValorNota->AsCurrency() : h.VALORNOTA;
    FDAOMovPar->GerarParcelas(Variant(h.CODEMP), Variant(h.CHAVE), Variant(FDAOPlanoPagamento->GetQtdParcelas()),
                              Variant(FDAOPlanoPagamento->GetNumDias()), Variant(wPlano),
                              wValor.ToDouble(), 0, TDateTime(), h.DATA, wEmpresa,
                              wDias && wDias->Count() > 0 ? wDias.get() : nullptr, h.NUMDOC);
  }
}

}  // namespace escrita
