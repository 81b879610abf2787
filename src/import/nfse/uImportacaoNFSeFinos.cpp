#include "import/nfse/uImportacaoNFSeFinos.h"

#include <algorithm>
#include <iterator>

#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"
#include "import/nfse/uImportacaoNFSeComplementos.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeFinos_ {

constexpr bool M = true;   // keeps the notes' own numbers
constexpr bool N = true;   // the own-layout nature is the note's

// Class, parser, keeps numbers, activity tag, check, format of check C, nature = note, extra.
// Constant-initialised: the managers are registered while the program's objects are being built,
// and this table must be complete before any of them.
constexpr TLeiauteNFSeFino cLeiautes[] = {
    {"TImportacaoNFSe4RSistemasDBMgr", "TObjNFSeImport_4RSistemas", false, "", tvcA, 0, false, telNenhum},
    {"TImportacaoNFSeISSWEBDBMgr", "TObjNFSeImport_NotaControl", false, "", tvcA, 0, false, telDataFixa},
    {"TImportacaoNFSeGeisWEBDBMgr", "TObjNFSeImport_GeisWeb", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeCecamDBMgr", "TObjNFSeImport_Cecam", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeJaraguaDoSul", "TObjNFSEImport_JaraguaDoSul", false, "", tvcBase, 0, N, telNenhum},
    {"TImportacaoNFSeBarueri", "TObjNFSEImport_Barueri", false, "", tvcBase, 0, N, telBarueri},
    {"TImportacaoNFSeEquiplanoMgr", "TObjNFSeImport_Equiplano", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeINFISCDBMgr", "TObjNFSEImport_Infisc", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeBrasilDBMgr", "TObjNFSEImport_NFSeBrasil", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeIndaiatuba", "TObjNFSEImport_Indaiatuba", false, "", tvcBase, 0, N, telInscMun},
    {"TImportacaoNFSeGiapDBMgr", "TObjNFSeImport_NFSeGiap", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeSiapDBMgr", "TObjNFSeImport_Siap", false, "", tvcBase, 0, false, telInscMun},
    {"TImportacaoNFSeARISSDBMgr", "TObjNFSeImport_ARISS", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeEGOVERNEDBMgr", "TObjNFSEImport_EGOVERNE", false, "", tvcBase, 0, false, telTagDataEGov},
    {"TImportacaoNFSeAssessorPublicoDBMgr", "TObjNFSEImport_AssessorPublico", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeBelemPA", "TObjNFSEImport_BelemPA", false, "", tvcBase, 0, N, telNenhum},
    {"TImportacaoNFSe_ISS_SMART4SISDBMgr", "TObjNFSEImport_SMART4SIS", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSe_ISS_TIPLANDBMgr", "TObjNFSEImport_TIPLAN", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSe_ISS_BELEM_PADBMGR", "TObjNFSEImport_BelemPA", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSe_ISS_eNOTADBMgr", "TObjNFSEImport_ISS_eNOTA", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSe_ISS_ELDBMGR", "TObjNFSEImport_ISS_EL", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSe_ISS_TRIBUTOSMUNICIPAISDBMGR", "TObjNFSEImport_TRIBUTOSMUNICIPAIS", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSe_ISS_PADRAOSPEDDBMGR", "TObjNFSEImport_PADRAOSPED", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSeSinteseDBMgr", "TObjNFSeImport_Sintese", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSeGISSONLINEDBMgr", "TObjNFSEImport_GISSOnline", false, "", tvcC, 5, false, telNenhum},
    {"TImportacaoNFSeNacionalDBMgr", "TObjNFSeImport_Nacional", false, "", tvcB, 0, false, telNacional},
    {"TImportacaoNFSeBauhausDBMgr", "TObjNFSeImport_Bauhaus", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSeConamDBMgr", "TObjNFSEImport_Conam", false, "", tvcA, 0, false, telNenhum},
    {"TImportacaoNFSePresconDBMgr", "TObjNFSeImport_Prescon", false, "", tvcA, 0, false, telPrescon},
    {"TImportacaoNFSeDEISSDBMgr", "TObjNFSeImport_DEISS", false, "1", tvcC, 1, false, telNenhum},
    {"TImportacaoNFSeSIGISSWEBDBMgr", "TObjNFSeImport_SIGISSWEB_GLC", false, "", tvcBase, 0, N, telNenhum},
    {"TImportacaoNFSeSIGISS_SIGCorpDBMgr", "TObjNFSeImport_SIGISS", false, "", tvcBase, 0, false, telTagDataNFSIGISS},
    {"TImportacaoNFSeLondrina", "TObjNFSeImport_Londrina", false, "", tvcBase, 0, N, telNenhum},
    {"TImportacaoNFSeFintelDBMgr", "TObjNFSeImport_FintelISS", false, "", tvcBase, 0, N, telNenhum},
    {"TImportacaoNFSeSiappa", "TObjNFSeImport_Siappa", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeAraxa", "TObjNFSeImport_Araxa", false, "", tvcBase, 0, N, telNenhum},
    {"TImportacaoNFSeSaoJoaoDeMeriti", "TObjNFSEImport_SaoJoaoDeMeritiRJ", false, "", tvcBase, 0, N, telNenhum},
    {"TImportacaoNFSeiiSEGISS", "TObjNFSEImport_iiSEGISS", false, "", tvcBase, 0, false, telNenhum},
    {"TImportacaoNFSeE_ISS_CEBIInformaticaDBMgr", "TObjNFSeImport_eISSCebiInfo", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoKeepInformaticaDBMgr", "TObjNFSeImport_KeepInformatica", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSe_ISS_METROPOLISWEBDBMGR", "TObjNFSEImport_METROPOLISWEB", M, "", tvcB, 0, false, telNenhum},
    {"TImportacaoNFSeESiatDBMGR", "TObjNFSeImport_ESiat", false, "", tvcBase, 0, false, telESiat},
    {"TImportacaoNFSeDIRSERTOMADOSDBMgr", "TObjNFSeImport_Publica", false, "1", tvcE, 0, false, telTagDataNFPublica},
    {"TImportacaoNFSeLencoisPaulistaDBMgr", "TObjNFSEImport_Lencois_XMLX", false, "", tvcD, 0, false, telNenhum},
    {"TImportacaoNFSeUneContDBMgr", "TObjNFSeImport_UneCont", false, "", tvcD, 0, false, telUneCont},
    {"TImportacaoNFSeSIGPDBMgr", "TObjNFSeImport_SIGP", false, "", tvcD, 0, false, telNenhum},
};

}  // namespace uImportacaoNFSeFinos_

using namespace uImportacaoNFSeFinos_;

const std::vector<TLeiauteNFSeFino>& LeiautesNFSeFinos() {
  static const std::vector<TLeiauteNFSeFino> w(std::begin(cLeiautes), std::end(cLeiautes));
  return w;
}

const TLeiauteNFSeFino* LeiauteNFSeFino(const std::string& prClasse) {
  for (const TLeiauteNFSeFino& l : cLeiautes)
    if (AnsiSameText(l.Classe, prClasse)) return &l;
  return nullptr;
}

// ---- the pattern

bool TImportacaoNFSeFinoMGR::InheritsFrom(std::string_view prClassName) const {
  return AnsiSameText(prClassName, FLeiaute.Classe) || AnsiSameText(prClassName, StaticClassName()) ||
         TImportacaoNFSeMGR::InheritsFrom(prClassName);
}

TImportacaoNFSeFinoMGR* TImportacaoNFSeFinoMGR::CreateMgr(TComponent* prOwner, const TLeiauteNFSeFino& prLeiaute) {
  auto* m = CriaDAO<TImportacaoNFSeFinoMGR>(prOwner, prLeiaute);
  TObjNFSeImport* p = CriaObjNFSeImport(prLeiaute.Parser, m);
  m->FSemLeitor = p == nullptr;
  if (!p) return m;
  if (prLeiaute.ManterNumeros) p->SetManterNRDocOriginal(true);
  if (*prLeiaute.TagAtividade)
    if (auto* a = dynamic_cast<TObjNFSEImport_Abrasf*>(p)) a->SetTagAtividade(prLeiaute.TagAtividade);
  if (prLeiaute.Extra == telNacional) p->FOnTrataCidade = &TImportacaoNFSeFinoMGR::VerificaUF;
  // The NotaControl reader takes a note's city from its service municipality through the look-up.
  if (dynamic_cast<TObjNFSeImport_NotaControl*>(p)) p->FOnTrataCidade = &TImportacaoNFSeFinoMGR::CidadeNFSe;
  m->SetObjNFSeImport(p);
  m->FParserProprio = true;
  return m;
}

bool TImportacaoNFSeFinoMGR::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  return true;
}

int TImportacaoNFSeFinoMGR::ItemDataEmissao() const {
  // Without a date choice handed over (some codes hand none), the issue date.
  return FDtEmissao ? std::max(0, FDtEmissao->ItemIndex()) : 0;
}

void TImportacaoNFSeFinoMGR::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  TObjNFSeImport* p = GetObjNFSeImport();
  if (!p) return;
  const std::string wItem = std::to_string(ItemDataEmissao());
  switch (FLeiaute.Extra) {
    case telDataFixa:
      if (auto* n = dynamic_cast<TObjNFSeImport_NotaControl*>(p)) n->wDataFixa = ItemDataEmissao() == 1;
      break;
    case telTagDataEGov:
      if (auto* e = dynamic_cast<TObjNFSEImport_EGOVERNE*>(p)) e->SetTagData(wItem);
      break;
    case telTagDataNFSIGISS:
      if (auto* s = dynamic_cast<TObjNFSeImport_SIGISS*>(p)) s->SetTagDataNF(wItem);
      break;
    case telNacional:
      if (auto* n = dynamic_cast<TObjNFSeImport_Nacional*>(p)) n->SetTagData(wItem);
      break;
    case telTagDataNFPublica:
      if (auto* a = dynamic_cast<TObjNFSEImport_Abrasf*>(p)) a->SetTagDataNF(wItem);
      break;
    case telUneCont:
      if (auto* u = dynamic_cast<TObjNFSeImport_UneCont*>(p)) {
        u->SetIndexData(ItemDataEmissao());
        u->FOnParcelamento = [this](const TNF_SERV& prNota, const TCLIENTES_FORNECEDORES& prPessoa, int prTipo) {
          pSetaValoresParcelamento(prNota, prPessoa, prTipo);
        };
      }
      break;
    default:
      break;
  }
}

void TImportacaoNFSeFinoMGR::InicializaObjNFSeImport() {
  TImportacaoNFSeMGR::InicializaObjNFSeImport();
  TObjNFSeImport* p = GetObjNFSeImport();
  if (!p || (FLeiaute.Extra != telInscMun && FLeiaute.Extra != telBarueri)) return;
  const std::string wIM =
      FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty() ? FDAOEmpresaSQL->CampoTexto("BDIMEMP") : "";
  if (auto* b = dynamic_cast<TObjNFSEImport_Barueri*>(p)) {
    b->SetInscMun(wIM);
    b->SetImportacaoClientes(FEhImpCli);
  } else if (auto* i = dynamic_cast<TObjNFSEImport_Indaiatuba*>(p)) {
    i->SetInscMun(wIM);
  } else if (auto* s = dynamic_cast<TObjNFSeImport_Siap*>(p)) {
    s->SetInscMun(wIM);
  }
}

void TImportacaoNFSeFinoMGR::SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) {
  TImportacaoNFSeMGR::SetDadosEspecificosLayoutNFSe(prNota);
  if (FLeiaute.Extra != telPrescon || !FImportacaoLancSer || !FDAOLancServ) return;
  // Prescon: the city and state where the service was rendered, as the note names them.
  const std::string wCidade = Trim(prNota.wNomeCidLocPrest), wUF = Trim(prNota.wUFLocPrest);
  if (wCidade.empty()) return;
  FUFLocPrest = wUF;
  const int c = TCidadeMGR::GetCodigoCidade(FDAOLancServ->Conexao(), 0, wCidade, wUF);
  if (c > 0) FImportacaoLancSer->SetCODCIDLay(c);
  FImportacaoLancSer->SetDESCCIDLay(wCidade);
}

std::string TImportacaoNFSeFinoMGR::NaturezaISSWEB(int prTipLan, int prIBGEEmpresa, Currency prISSRetido) {
  const bool wCidade = prIBGEEmpresa == 3513504;
  if (prTipLan == 0) {
    if (!prISSRetido.IsZero()) return wCidade ? "512" : "612";
    return wCidade ? "511" : "615";
  }
  if (prISSRetido.Raw() > 0) return wCidade ? "512" : "";
  if (prISSRetido.IsZero()) return wCidade ? "513" : "615";
  return wCidade ? "513" : "";
}

std::string TImportacaoNFSeFinoMGR::GetCodNatOPLeiauteProprio(TImportacaoLancamentoServico& prCabecalho) {
  if (FLeiaute.Extra == telDataFixa) {
    int wIBGE = FCodIBGE_Emp;
    if (wIBGE == 0 && FDAOEmpresaSQL && FDAOEmpresaSQL->Active() && !FDAOEmpresaSQL->IsEmpty())
      wIBGE = FDAOEmpresaSQL->CampoInteiro("BDCODIBGE");
    return NaturezaISSWEB(prCabecalho.GetTIPLANLay(), wIBGE, prCabecalho.GetVLRRETISSLay());
  }
  if (FLeiaute.NaturezaNota) return FCODNATOPSER;
  return TImportacaoNFSeMGR::GetCodNatOPLeiauteProprio(prCabecalho);
}

void TImportacaoNFSeFinoMGR::ValidaArquivo(const std::string& prArquivo) {
  if (FSemLeitor) {
    // The layout's reader is not part of this version: the file is not read (and not silently
    // taken as read).
    FRegistroOK = false;
    AddErroRecusa(FTipoImportacaoAutomatica == tiaPulvo
                ? std::string("Leitura deste leiaute de NFS-e ainda não disponível: documento não importado.")
                : "Leitura deste leiaute de NFS-e ainda não disponível: o arquivo " + prArquivo + " não foi importado.");
    return;
  }
  switch (FLeiaute.Checagem) {
    case tvcA:
      FRegistroOK = true;
      break;
    case tvcB:
      TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
      FRegistroOK = true;
      break;
    case tvcC:
      FFormatoImp = FLeiaute.FormatoChecagem;
      TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
      break;
    case tvcE:
      TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
      FFormatoImp = 0;
      break;
    default:
      TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
      break;
  }
}

std::string TImportacaoNFSeFinoMGR::VerificaUF(const std::string& /*prCidade*/, const std::string& /*prEstado*/,
                                               const std::string& prIBGE, std::string& /*prRetorno*/) {
  const std::string w = Trim(prIBGE);
  if (w.empty() || w.size() > 9 || !ApenasDigitos(w)) return {};
  // A city the office's registry does not hold yet (the participant's registration adds it) is
  // still of the state its code names: without it the party would be taken as abroad.
  const std::string wDoCodigo = TCidadeMGR::SiglaUFCodigoIBGE(StrToIntDef(w, 0));
  if (!TConexaoBanco::TemAtual()) return wDoCodigo;
  TConsultaPreparada q(TConexaoBanco::Atual(),
                       "select first 1 u.BDSIGLAUF from TCIDADE c join TUF u on u.BDCODUF = c.BDCODUF where "
                       "c.BDCODIBGE = ?");
  std::vector<std::vector<Variant>> r;
  if (!q.Consulta({Variant(StrToIntDef(w, 0))}, r) || r.empty() || r[0][0].IsNull() || Trim(r[0][0].AsString()).empty())
    return wDoCodigo;
  return Trim(r[0][0].AsString());
}

std::string TImportacaoNFSeFinoMGR::CidadeNFSe(const std::string& prCidade, const std::string& prEstado,
                                               const std::string& prIBGE, std::string& prRetorno) {
  const std::string wModo = Trim(prRetorno);
  const std::string w = Trim(prIBGE);
  const bool wCodigo = !w.empty() && w.size() <= 9 && ApenasDigitos(w) && StrToIntDef(w, 0) > 0;
  if (wModo == "3") return wCodigo ? VerificaUF(prCidade, prEstado, prIBGE, prRetorno) : std::string();
  if (wModo == "0") return wCodigo ? std::to_string(StrToIntDef(w, 0)) : std::string();
  if (!TConexaoBanco::TemAtual()) return {};
  TConexaoBanco& c = TConexaoBanco::Atual();
  if (wModo == "2") {
    if (!wCodigo) return {};
    TConsultaPreparada q(c, "select first 1 BDNOMCID from TCIDADE where BDCODIBGE = ? order by BDCODCID");
    std::vector<std::vector<Variant>> r;
    if (q.Consulta({Variant(StrToIntDef(w, 0))}, r) && !r.empty() && !r[0][0].IsNull() && !Trim(r[0][0].AsString()).empty())
      return Trim(r[0][0].AsString());
    return TCidadeMGR::NomeMunicipioIBGE(c, StrToIntDef(w, 0));
  }
  if (wModo != "1") return {};
  const std::string wNome = AnsiUpperCase(Trim(prCidade)), wUF = UpperCase(Trim(prEstado));
  if (wNome.empty()) return {};
  // The registry's city of the name (in the state, when given), then the country's municipality.
  const bool wComUF = !wUF.empty();
  for (const bool wRegistro : {true, false}) {
    TConsultaPreparada q(c, wRegistro ? (wComUF ? "select first 1 c.BDCODIBGE from TCIDADE c join TUF u on (u.BDCODUF = "
                                                  "c.BDCODUF) where upper(trim(c.BDNOMCID)) = ? and u.BDSIGLAUF = ? and "
                                                  "coalesce(c.BDCODIBGE, 0) > 0 order by c.BDCODCID"
                                                : "select first 1 c.BDCODIBGE from TCIDADE c where upper(trim(c.BDNOMCID)) "
                                                  "= ? and coalesce(c.BDCODIBGE, 0) > 0 order by c.BDCODCID")
                                     : (wComUF ? "select first 1 m.BDCODIBGE from TMUNICIPIOS_IBGE m where "
                                                 "upper(trim(m.BDNOME)) = ? and m.BDSIGLAUF = ? order by m.BDCODIBGE"
                                               : "select first 1 m.BDCODIBGE from TMUNICIPIOS_IBGE m where "
                                                 "upper(trim(m.BDNOME)) = ? order by m.BDCODIBGE"));
    std::vector<std::vector<Variant>> r;
    std::vector<Variant> wParametros{Variant(wNome)};
    if (wComUF) wParametros.push_back(Variant(wUF));
    if (q.Consulta(wParametros, r) && !r.empty() && !r[0][0].IsNull()) return std::to_string(r[0][0].AsInt64Def());
  }
  return {};
}

// ---- registration and the dispatcher's options

void RegistraGerentesNFSeFinos() {
  for (const TLeiauteNFSeFino& l : cLeiautes) {
    const TLeiauteNFSeFino* wLeiaute = &l;
    TClassRegistry::RegisterClass(l.Classe, [wLeiaute](TComponent* prOwner) -> TComponent* {
      return TImportacaoNFSeFinoMGR::CreateMgr(prOwner, *wLeiaute);
    });
  }
  RegistraGerentesNFSeComplementos();
}

void ConfiguraLeiautesNFSeComplementares(TImportacaoNFSeMGR* prMgr, int prTipoISS, TRadioGroup_Padrao_KVT* prDTEmissao,
                                         TComboBox* prIndicadorISS, bool prImportacaoClientes) {
  if (auto* f = dynamic_cast<TImportacaoNFSeFinoMGR*>(prMgr)) {
    switch (f->GetLeiaute().Extra) {
      case telDataFixa:
        // Code 63 hands no date choice: its manager takes the issue date.
        if (prTipoISS != 63) f->SetFDtEmissaoPela(prDTEmissao);
        break;
      case telTagDataEGov:
      case telTagDataNFSIGISS:
      case telNacional:
      case telTagDataNFPublica:
      case telUneCont:
        f->SetDtEmissaoPela(prDTEmissao);
        break;
      case telESiat:
        if (prDTEmissao) {
          f->SetDtEmissaoPela(prDTEmissao);
          if (auto* p = dynamic_cast<TObjNFSeImport_ESiat*>(f->GetObjNFSeImport()))
            p->SetTagData(prDTEmissao->ItemIndex() == 0 ? "tsDatEms" : "tsCpt");
        }
        break;
      case telBarueri:
        f->SetEhImpCli(prImportacaoClientes);
        break;
      default:
        break;
    }
    return;
  }
  if (auto* t = dynamic_cast<TImportacaoNFSeThemaDBMgr*>(prMgr)) t->SetDtEmissaoPela(prDTEmissao);
  if (auto* fl = dynamic_cast<TImportNFSeFlorianopolis*>(prMgr))
    fl->SetIndicadorISS(prIndicadorISS ? std::max(0, prIndicadorISS->ItemIndex()) : 0);
}

}  // namespace escrita
