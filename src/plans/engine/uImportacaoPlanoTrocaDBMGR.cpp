#include "plans/engine/uImportacaoPlanoTrocaDBMGR.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/uOKA_BASE_TPLATROCADBMGR.h"
#include "core/uOKA_BASE_TTABMODELOLANDBMGR.h"
#include "plans/engine/uDocumentoParticipantePlano.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "plans/engine/uTNCMDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DiarioGravacao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ImportacaoPlanoTroca_ {

constexpr const char* cRespostaSimTodos = "Sim para todos";
constexpr const char* cRespostaNaoTodos = "Não para todos";
constexpr const char* cSufixoCST[4] = {" - CST ICMS inexistente no #SISTEMA#!", " - CST IPI inexistente no #SISTEMA#!",
                                       " - CST PIS inexistente no #SISTEMA#!",
                                       " - CST Cofins inexistente no #SISTEMA#!"};

// The taxes of the CST lookups, in the order of the file's CST fields.
enum TImpostoCST : int { icICMS, icIPI, icPIS, icCOF };

// The mode columns the file's action lines fill, all set to 0 when a row is staged.
const std::vector<std::string>& ColunasComboBox() {
  static const std::vector<std::string> w = [] {
    std::vector<std::string> v = {
        "BDCSTICMSACAO",      "BDBCICMSACAO",       "BDALIQICMSACAO",     "BDVALORICMSACAO",    "BDLANCAREMICMSACAO",
        "BDBCICMSSTACAO",     "BDALIQICMSSTACAO",   "BDVALORICMSSTACAO",  "BDCSTIPIACAO",       "BDBCIPIACAO",
        "BDALIQIPIACAO",      "BDVALORIPIACAO",     "BDCSTPISACAO",       "BDNATCREPISACAO",    "BDNATRECPISACAO",
        "BDBCPISACAO",        "BDALIQPISACAO",      "BDVALORPISACAO",     "BDCSTCOFINSACAO",    "BDNATCRECOFINSACAO",
        "BDNATRECCOFINSACAO", "BDBCCOFINSACAO",     "BDALIQCOFINSACAO",   "BDVALORCOFINSACAO",  "BDBCICMSC197ACAO",
        "BDALIQICMSC197ACAO", "BDVALORICMSC197ACAO"};
    for (const char* t : {"RETPIS", "RETCOFINS", "RETCSLL", "RETIRRF", "RETINSS"})
      for (const char* c : {"BDCODREC", "BDBC", "BDALIQ", "BDVALOR"}) v.push_back(std::string(c) + t + "ACAO");
    return v;
  }();
  return w;
}

// The columns an action line may write: the mode columns above, the entry's own actions
// (LANCAMENTO), the base reductions and the natures of income.
bool ColunaAcaoPermitida(const std::string& prColuna) {
  static const std::set<std::string> w = [] {
    std::set<std::string> s(ColunasComboBox().begin(), ColunasComboBox().end());
    for (const char* c : {"BDCODNATLANCACAO", "BDSERIELANCACAO", "BDORDEMFRETELANCACAO", "BDCODNATFLANCACAO",
                          "BDALIQREDBCICMS", "BDALIQREDBCPIS", "BDALIQREDBCCOFINS", "BDCODNATRENDPISACAO",
                          "BDCODNATRENDCOFINSACAO", "BDCODNATRENDCSLLACAO", "BDCODNATRENDIRRFACAO"})
      s.insert(c);
    return s;
  }();
  return w.count(prColuna) > 0;
}

// Sum and subtraction flags of a composed base that the file's base codes write.
constexpr const char* cFlagsSoma[] = {"NFPROD", "DESPACE", "FRETE", "IPI", "ST", "REDBC", "BASEISS"};
constexpr const char* cFlagsSub[] = {"NFPROD", "DESPACE", "FRETE", "DESC", "IPI", "ST", "REDBC", "BASEISS"};

struct TBaseComposta {
  int Codigo;
  std::vector<const char*> Soma, Sub;
};

const TBaseComposta cBasesCompostas[] = {
    {5, {"NFPROD"}, {}},
    {6, {"NFPROD"}, {"DESC"}},
    {7, {"NFPROD"}, {"REDBC"}},
    {8, {"NFPROD"}, {"IPI"}},
    {10, {"NFPROD"}, {"DESC", "IPI"}},
    {11, {"NFPROD", "IPI", "DESPACE"}, {}},
    {12, {"NFPROD", "FRETE"}, {}},
    {14, {"NFPROD", "DESPACE"}, {"DESC", "IPI"}},
    {15, {"NFPROD", "DESPACE"}, {"DESC"}},
    {16, {"NFPROD"}, {"ST"}},
    {18, {"NFPROD", "FRETE", "DESPACE", "IPI"}, {"DESC"}},
    {19, {"NFPROD", "FRETE", "DESPACE"}, {"DESC"}},
    {20, {"NFPROD", "ST", "IPI"}, {"DESC"}},
    {25, {"NFPROD"}, {}},
    {26, {"BASEISS"}, {}},
};

const TBaseComposta* BaseCompostaDoCodigo(int prCodigo) {
  for (const auto& b : cBasesCompostas)
    if (b.Codigo == prCodigo) return &b;
  return nullptr;
}

// The stored code of an action code by a fixed table; -1 when the code is not in it.
int Mapeia(std::initializer_list<std::pair<int, int>> prTabela, int prCodigo) {
  for (const auto& [de, para] : prTabela)
    if (de == prCodigo) return para;
  return -1;
}

// Characters of a UTF-8 text.
size_t Caracteres(const std::string& prTexto) {
  size_t n = 0;
  for (unsigned char c : prTexto) n += (c & 0xC0) != 0x80;
  return n;
}

bool SoDigitos(const std::string& prTexto) {
  return !prTexto.empty() && prTexto.find_first_not_of("0123456789") == std::string::npos;
}

// A column value as the row signatures compare it: numbers at four decimals, texts trimmed. A null,
// a blank, a 0 and a "FALSE" give nothing: the plan reads them alike, and a column's default (which
// the database gives a column a staged row left null) is one of them.
std::string ValorAssinatura(TField& f) {
  if (f.IsNull()) return std::string();
  std::string w;
  switch (f.DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftFloat:
    case ftCurrency: {
      const long long n = std::llround(f.AsFloat() * 10000.0);
      return n == 0 ? std::string() : std::to_string(n);
    }
    case ftBoolean:
      w = f.AsBoolean() ? "TRUE" : "FALSE";
      break;
    default:
      w = Trim(f.AsString());
  }
  return UpperCase(w) == "FALSE" ? std::string() : w;
}

// The signature of the current record of a child table (a list or a composed base): its values but
// the row's link.
std::string AssinaturaFilho(TDAOFactory& prFilho, const std::string& prTabela) {
  std::string w = prTabela;
  for (int i = 0; i < prFilho.FieldCount(); ++i) {
    const std::string n = UpperCase(prFilho.NomeCampo(i));
    if (n == "BDCODPLATROCA" || n == "BDCHAVE" || n == "BDSESSAO") continue;
    const std::string v = ValorAssinatura(prFilho.Fields(i));
    if (v.empty()) continue;
    w += ";" + n + "=" + v;
  }
  return w;
}

std::string Junta(std::vector<std::string> prPartes) {
  std::sort(prPartes.begin(), prPartes.end());
  std::string w;
  for (const auto& p : prPartes) w += "|" + p;
  return w;
}

constexpr const char* cTabelasFilhas[] = {"OKA_BASE_TTIPOTROCA", "OKA_BASE_TSOMABC", "OKA_BASE_TSUBTRACAOBC",
                                          "OKA_BASE_TPLANOACOESTROCA_NCM", "OKA_BASE_TPLANOACOESTROCA_TER"};

}  // namespace ImportacaoPlanoTroca_

using namespace ImportacaoPlanoTroca_;

// The registries a run looks codes up in, read once at its start.
struct TImportacaoPlanoTrocaMGR::TLookups {
  std::map<std::string, int> CST[4];  // CST text (IPI: its number as text) -> registry code
  std::map<int, std::string> TextoCST[4];
  std::set<int> Naturezas, Modelos, NatBC;
  struct TNatRec {
    int Codigo, NatRec;
    std::string CST;
  };
  std::vector<TNatRec> NatRec;
  std::map<std::string, int> CodRec;  // official revenue code -> key
  struct TNatRend {
    int Codigo;
    std::string Desc, DescCodRec, Tipo;
  };
  std::vector<TNatRend> NatRend;
  std::map<std::string, int> NCM;  // classification digits -> NCM key

  explicit TLookups(TConexaoBanco& c) {
    auto wInt = [](const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); };
    auto wTxt = [](const Variant& v) { return Trim(v.AsStringDef()); };
    const char* cCST[4] = {"select BDCODCSTICMS, BDCSTICMS from OKA_BASE_TTABCSTICMS order by 1",
                           "select BDCODCSTIPI, BDCSTIPI from OKA_BASE_TTABCSTIPI order by 1",
                           "select BDCODCSTPIS, BDCSTPIS from OKA_BASE_TTABCSTPIS order by 1",
                           "select BDCODCSTCOF, BDCSTCOF from OKA_BASE_TTABCSTCOF order by 1"};
    for (int i = 0; i < 4; ++i)
      for (const auto& l : c.ConsultaSQL(cCST[i])) {
        std::string t = wTxt(l[1]);
        TextoCST[i][wInt(l[0])] = t;
        if (i == icIPI) {
          int n = 0;
          if (!TryStrToInt(t, n)) continue;
          t = std::to_string(n);
        }
        CST[i].emplace(t, wInt(l[0]));
      }
    for (const auto& l : c.ConsultaSQL("select BDCODNAT from OKA_BASE_TNATOP")) Naturezas.insert(wInt(l[0]));
    for (const auto& l : c.ConsultaSQL("select * from OKA_BASE_TTABMODELOLAN")) Modelos.insert(wInt(l[0]));
    for (const auto& l : c.ConsultaSQL("select BDCODNATBC from OKA_BASE_TNATBCPISCOFINS")) NatBC.insert(wInt(l[0]));
    for (const auto& l : c.ConsultaSQL("select BDCODNATREC, BDNATREC, BDCST from OKA_BASE_TTAB_NATREC order by 1"))
      NatRec.push_back({wInt(l[0]), wInt(l[1]), wTxt(l[2])});
    for (const auto& l : c.ConsultaSQL("select BDCODREC, BDCODRECOF from TCODREC order by 1"))
      CodRec.emplace(wTxt(l[1]), wInt(l[0]));
    // Every nature of income with its revenue-code prefix and its tax kind ("IR" for income tax).
    for (const auto& l : c.ConsultaSQL(
             " select A.BDCODNATREND, A.BDCODNATRENDDESC, trim(substring(LPAD(A.bdcodreceita, 6, ' ') from 1 for 4)) "
             "as BDDESCCODREC, IIF(upper(SUBSTRING(A.BDTRIB FROM 1 FOR 2)) = 'IR', TRIM('IR'), upper(A.BDTRIB)) "
             "BDTIPOIMPOSTO from OKA_BASE_TNATREND A order by 1"))
      NatRend.push_back({wInt(l[0]), wTxt(l[1]), wTxt(l[2]), wTxt(l[3])});
    for (const auto& l : c.ConsultaSQL("select BDNCMPROD, BDCLASSIFICACAO from TNCM order by 1"))
      NCM.emplace(SoNumeros(l[1].AsStringDef()), wInt(l[0]));
  }
};

struct TImportacaoPlanoTrocaMGR::TAcao {
  std::string Campo1, Campo2, Campo3, Valor, Valor2;
  std::string TokenCampo, Token, TokenCurto, Coluna;
  int CodImposto = 0;
  int CodAcao = 0;
};

TImportacaoPlanoTrocaMGR::~TImportacaoPlanoTrocaMGR() { delete FLookups; }

TImportacaoPlanoTrocaMGR* TImportacaoPlanoTrocaMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TImportacaoPlanoTrocaMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, "");
}

bool TImportacaoPlanoTrocaMGR::Inicializa() {
  TImportacao_Padrao_MGR::Inicializa();
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{FPlanoTrocaDAO, FAcoesPlanoTrocaDAO, FTipoTrocaDAO,
                                                            FSomaBCDAO, FSubBCDAO, FNCMF11DAO, FTERF11DAO})
    if (d) d->EmptyDataSetDao();
  return true;
}

void TImportacaoPlanoTrocaMGR::CriaDAONodos() {
  TImportacao_Padrao_MGR::CriaDAONodos();
  delete FTipoTrocaDAO;
  delete FSomaBCDAO;
  delete FSubBCDAO;
  delete FNCMF11DAO;
  delete FTERF11DAO;
  delete FAcoesPlanoTrocaDAO;
  delete FPlanoTrocaDAO;
  FPlanoTrocaDAO = TOKA_BASE_TPLATROCAMGR::CreateMgr(this, true, true);
  FPlanoTrocaDAO->SetDescricaoTreeViewImportacao("Plano");
  FPlanoTrocaDAO->SetCriarNodoTreeView(true);
  FPlanoTrocaDAO->SetDAOPLATROCAExistente();
  FAcoesPlanoTrocaDAO = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, true);
  FAcoesPlanoTrocaDAO->SetDAOExistentes();
  FAcoesPlanoTrocaDAO->SetDescricaoTreeViewImportacao("Filtros e ações");
  FAcoesPlanoTrocaDAO->SetCriarNodoTreeView(true);
  FTipoTrocaDAO = TOKA_BASE_TTIPOTROCAMGR::CreateMgr(this, false, true);
  FSomaBCDAO = TOKA_BASE_TSOMABCMGR::CreateMgr(this, false, true);
  FSubBCDAO = TOKA_BASE_TSUBTRACAOBCMGR::CreateMgr(this, false, true);
  FNCMF11DAO = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(this, "NCM", false, true);
  FTERF11DAO = TOKA_BASE_TPLANOACOESTROCA_F11MGR::CreateMgr(this, "PARTICIPANTE", false, true);
  SetAggregates();
}

void TImportacaoPlanoTrocaMGR::SetAggregates() {
  FAcoesPlanoTrocaDAO->AddAggregateDAO({FTipoTrocaDAO, FSomaBCDAO, FSubBCDAO, FNCMF11DAO, FTERF11DAO});
}

void TImportacaoPlanoTrocaMGR::ChamaProcessoTreeView() {
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoPlanoTrocaTreeView", Owner(),
                                              {FPlanoTrocaDAO, FAcoesPlanoTrocaDAO},
                                              {TObjetoTela(this), TObjetoTela(FInconsistencias)}, FPlanoTrocaDAO);
}

void TImportacaoPlanoTrocaMGR::ConfirmaImportacao() {
  TEscopoDiario wDiario(Conexao());
  TEscopoTransacao wEscopo(Conexao());
  FPlanoTrocaDAO->CommitRetanning();
  FAcoesPlanoTrocaDAO->CommitRetanning();
  wEscopo.Commit();
  wDiario.Confirma();
}

// ---- the run ----

void TImportacaoPlanoTrocaMGR::Execute() {
  TImportacao_Padrao_MGR::Execute();
  FCancelado = false;
  FQtdRepetidas = FQtdRecusadas = 0;
  FCodPlano = FChaveAtual = wUltimoCodRec = 0;
  FTemLinha = FRecusada = false;
  FResposta = FMsgCompl;
  FCacheCNPJ.clear();
  FPlanosArquivo.clear();
  FCodigosArquivo.clear();
  FLinhasExistentes.clear();
  if (FArquivo.FFileList.empty()) throw Exception("Nenhum arquivo de planos de troca informado.");
  FSLArquivo.LoadFromFile(FArquivo.FFileList.front());
  CriaDAONodos();
  if (FCODPLANO > 0 && !FPlanoTrocaDAO->ExistePlano(FCODPLANO))
    throw Exception("Plano de trocas " + std::to_string(FCODPLANO) +
                    " não existe na base: informe um plano gravado para receber as linhas do arquivo.");
  // The plan codes the file gives, so that a new code issued for an existing plan is none of them.
  const int wQtd = FSLArquivo.Count();
  for (int i = 0; i < wQtd; ++i) {
    std::string wLinha = FSLArquivo[i];
    if (!wLinha.empty() && wLinha[0] == '|') wLinha.erase(0, 1);
    const auto c = SplitCamposLinha(wLinha);
    int n = 0;
    if (c.size() > 1 && c[0] == "PLANTRCKVT" && TryStrToInt(Trim(c[1]), n)) FCodigosArquivo.insert(n);
  }

  // With the screen's plan every row goes to it, also those before the file's first header.
  if (FCODPLANO > 0) {
    FCodPlano = FCODPLANO;
    CarregaLinhasExistentes(FCodPlano);
  }
  delete FLookups;
  FLookups = new TLookups(Conexao());
  TfrStatusProcesso* wStatus = SetCriaBarra(nullptr, tspDoubleProgressCancel);
  wStatus->setProcessCaption("Extraindo planos de trocas, aguarde...");
  wStatus->setPrimaryMaxProgress(100);
  auto wLibera = [&] {
    delete FLookups;
    FLookups = nullptr;
    SetFinalizaBarra();
  };
  try {
    for (int i = 0; i < wQtd; ++i) {
      if (wStatus->getCancel()) {
        FCancelado = true;
        break;
      }
      std::string wLinha = FSLArquivo[i];
      if (!wLinha.empty() && wLinha[0] == '|') wLinha.erase(0, 1);
      SetArrCampos(wLinha);
      FLinhaAtual = i + 1;
      if (!FArrCampos.empty()) {
        const std::string wTag = GetCampo(0);
        if (wTag == "PLANTRCKVT") {
          FinalizaLinha(false);
          LePlano();
        } else if (Trim(wTag) == "FILTRCKVT") {
          FinalizaLinha(false);
          LeLinhaFiltros();
        } else if (wTag == "ACAOTRCKVT") {
          LeAcao();
        }
      }
      wStatus->setPrimaryStatusProgress((i + 1) * 100 / wQtd);
    }
    // A cancelled run leaves out the row it was reading: its action lines may not all have been read.
    FinalizaLinha(FCancelado);
  } catch (...) {
    wLibera();
    // Nothing of a stopped run may be confirmed.
    Inicializa();
    throw;
  }
  wLibera();
  if (FPlanoTrocaDAO->RecordCount() > 0 || FAcoesPlanoTrocaDAO->RecordCount() > 0) {
    ChamaProcessoTreeView();
  } else {
    DlgInfOk(cMsgSemDadosImportacao);
  }
}

std::string TImportacaoPlanoTrocaMGR::Prefixo() const {
  return "Plano: " + std::to_string(FCodPlano) + ", Chave: " + std::to_string(FChaveAtual);
}

void TImportacaoPlanoTrocaMGR::Informa(const std::string& prMensagem) { FInconsistencias->Add_Informativo(prMensagem); }

int TImportacaoPlanoTrocaMGR::Inteiro(const std::string& prTexto, const std::string& prCampo) const {
  int w = 0;
  const std::string t = Trim(prTexto);
  if (t.empty() || !TryStrToInt(t, w))
    throw Exception("Número inteiro inválido na linha " + std::to_string(FLinhaAtual) + " do arquivo de planos (" +
                    prCampo + "): \"" + prTexto + "\".");
  return w;
}

double TImportacaoPlanoTrocaMGR::Decimal(const std::string& prTexto, const std::string& prCampo) const {
  double w = 0;
  const std::string t = StringReplace(Trim(prTexto), ".", ",", {rfReplaceAll});
  if (t.empty() || !TryStrToFloat(t, w, ','))
    throw Exception("Número inválido na linha " + std::to_string(FLinhaAtual) + " do arquivo de planos (" + prCampo +
                    "): \"" + prTexto + "\".");
  return std::round(w * 10000.0) / 10000.0;
}

std::string TImportacaoPlanoTrocaMGR::Texto(const std::string& prTexto, size_t prTamanho,
                                            const std::string& prCampo) const {
  if (Caracteres(prTexto) > prTamanho)
    throw Exception("Texto maior que o campo na linha " + std::to_string(FLinhaAtual) + " do arquivo de planos (" +
                    prCampo + ", até " + std::to_string(prTamanho) + " caracteres): \"" + prTexto + "\".");
  return prTexto;
}

int TImportacaoPlanoTrocaMGR::NovoCodigoPlano() {
  int w = 0;
  do {
    w = FPlanoTrocaDAO->GetCodigoPlanoTroca();
  } while (FCodigosArquivo.count(w) || FPlanosArquivo.count(w));
  return w;
}

void TImportacaoPlanoTrocaMGR::LePlano() {
  FTemLinha = false;
  if (FCODPLANO > 0) {
    FCodPlano = FCODPLANO;
    CarregaLinhasExistentes(FCodPlano);
    return;
  }
  const std::string wCampo = Trim(GetCampo(1));
  int wCodigo = 0;
  if (!SoDigitos(wCampo) || !TryStrToInt(wCampo, wCodigo) || wCodigo <= 0)
    throw Exception("Código de plano inválido na linha " + std::to_string(FLinhaAtual) + ": \"" + wCampo +
                    "\" (informe um número inteiro maior que zero).");
  // A plan the file gave before: its rows join the ones staged for it.
  if (auto i = FPlanosArquivo.find(wCodigo); i != FPlanosArquivo.end()) {
    FCodPlano = i->second;
    return;
  }
  bool wExistente = false;
  if (!FPlanoTrocaDAO->ExistePlano(wCodigo)) {
    FCodPlano = wCodigo;
  } else if (FResposta == cRespostaNaoTodos) {
    FCodPlano = NovoCodigoPlano();
  } else if (FResposta == cRespostaSimTodos) {
    FCodPlano = wCodigo;
    wExistente = true;
  } else {
    const TModalResult r = MessageDlgKVT("O Plano de trocas " + wCampo + " já existe na base, deseja atualizar?",
                                         mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbYesToAll, mbNoToAll}, 0,
                                         {"Sim", "Não", cRespostaSimTodos, cRespostaNaoTodos});
    FResposta = r == mrYes ? "Sim" : r == mrNo ? "Não" : r == mrYesToAll ? cRespostaSimTodos : cRespostaNaoTodos;
    if (r == mrNo || r == mrNoToAll) {
      FCodPlano = NovoCodigoPlano();
    } else {
      FCodPlano = wCodigo;
      wExistente = true;
    }
  }
  FPlanosArquivo[wCodigo] = FCodPlano;
  if (wExistente) {
    // The stored header stays (staging it again could not be written); rows equal to the ones the
    // plan holds are not staged again.
    CarregaLinhasExistentes(FCodPlano);
    return;
  }
  FPlanoTrocaDAO->Append();
  FPlanoTrocaDAO->SetCODPLATROCA(FCodPlano);
  FPlanoTrocaDAO->SetDESCRICAO(Texto(GetCampo(2), 100, "descrição do plano"));
  FPlanoTrocaDAO->Post();
}

void TImportacaoPlanoTrocaMGR::LeLinhaFiltros() {
  FTemLinha = false;
  FRecusada = false;
  if (FCodPlano <= 0) {
    FChaveAtual = 0;
    Informa(Prefixo() + " - Linha de filtros sem plano (PLANTRCKVT) anterior, não importada! Linha: " +
            std::to_string(FLinhaAtual) + ".");
    return;
  }
  TOKA_BASE_TPLANOACOESTROCAMGR& d = *FAcoesPlanoTrocaDAO;
  d.Append();
  d.SetCODPLATROCA(FCodPlano);
  FChaveAtual = d.GetNovaChave(FCodPlano);
  d.SetCHAVE(FChaveAtual);
  d.Post();
  FTemLinha = true;
  d.Edit();

  const std::string wTipo = UpperCase(Trim(GetCampo(2)));
  static const std::pair<const char*, int> cTipos[] = {{"ES", 0}, {"E", 1}, {"S", 2}, {"RA", 4}, {"RE", 5}, {"RT", 6}};
  for (const auto& [t, v] : cTipos)
    if (wTipo == t) d.SetTIPOLAN(v);

  const std::string wModelo = Trim(GetCampo(3));
  if (!wModelo.empty()) {
    const int wCodigo = TOKA_BASE_TTABMODELOLANMGR::GetCodigoModelo(wModelo);
    if (wModelo == "18") {
      d.SetTIPOLAN(tltRedZ);
    } else if (!FLookups->Modelos.count(wCodigo)) {
      Informa(Prefixo() + ", Modelo: " + wModelo + " - Modelo inexistente no sistema!");
      FRecusada = true;
    } else {
      d.SetModelo(wCodigo);
    }
  }
  // A blank species or series is no filter (kept null, as the plan screen keeps it).
  if (!Trim(GetCampo(4)).empty()) d.SetESPECIE(Texto(GetCampo(4), 10, "espécie"));
  if (!Trim(GetCampo(5)).empty()) d.SetSERIE(Texto(GetCampo(5), 10, "série"));

  const std::string wCFOP = Trim(GetCampo(6));
  if (!TiraTodosSinais(wCFOP).empty()) {
    const int wNat = Inteiro(TiraTodosSinais(wCFOP), "CFOP");
    if (FLookups->Naturezas.count(wNat)) {
      d.SetCODNAT(wNat);
    } else {
      Informa(Prefixo() + ", CFOP: \"" + wCFOP + "\" - Natureza de operação inválida ou inexistente no #SISTEMA#!");
      FRecusada = true;
    }
  }

  ParticipanteDaLinha();

  const std::string wNCM = Trim(GetCampo(10));
  if (!wNCM.empty() && Inteiro(wNCM, "NCM") > 0) {
    const std::string wMascara = TNCMMGR::GetMascaraNCM(wNCM);
    auto i = FLookups->NCM.find(SoNumeros(wMascara));
    if (i != FLookups->NCM.end()) {
      d.SetNCMPROD(i->second);
      d.FieldByName("BDCLASSIFICACAO").SetAsString(wMascara);
      FNCMF11DAO->Append();
      FNCMF11DAO->SetCODPLATROCA(FCodPlano);
      FNCMF11DAO->SetCHAVE(FChaveAtual);
      FNCMF11DAO->FieldByName("BDNCMPROD").SetAsInteger(i->second);
      FNCMF11DAO->Post();
    } else {
      Informa(Prefixo() + ", NCM: " + wNCM + " - NCM inexistente no #SISTEMA#!");
      FRecusada = true;
    }
  }

  const std::string wAliq = Trim(GetCampo(13));
  if (!wAliq.empty()) {
    const double v = Decimal(wAliq, "alíquota de ICMS");
    if (v > 0) d.SetALIQICMSFIL(Currency(v));
  }

  for (int c = 14; c <= 21; ++c) CSTFiltro(c);

  if (UpperCase(Trim(GetCampo(22))) == "S") d.SetAPLICAACOES("TRUE");
  if (UpperCase(Trim(GetCampo(23))) == "S") d.SetZERARVLR("TRUE");

  const std::string wProduto = Trim(GetCampo(24));
  if (!wProduto.empty()) {
    int wCodProd = 0;
    if (!SoDigitos(wProduto) || !TryStrToInt(wProduto, wCodProd)) {
      Informa(Prefixo() + ", produto único: \"" + GetCampo(24) + "\" - Código do produto único inválido!");
      FRecusada = true;
    } else {
      TTextoSQL w("SELECT bdCODPROD FROM TCADPRO WHERE bdCODPROD = ");
      w << wCodProd;
      if (Conexao().ConsultaSQL(w.Texto()).empty()) {
        Informa(Prefixo() + ", produto único: \"" + GetCampo(24) + "\" - Produto não encontrado no sistema!");
        FRecusada = true;
      } else {
        d.SetCODPROD(wCodProd);
      }
    }
  }

  GravaComboBox();
  // The count the matching takes a row by: its filters with the kind of document, the lists staged
  // with it included.
  TFiltrosPlanoTroca f = d.FiltrosDaLinha();
  f.ListaTer = FTERF11DAO->RecordCount() > 0;
  f.ListaNCM = FNCMF11DAO->RecordCount() > 0;
  d.SetQTDFILTRO(QuantidadeFiltrosPlanoTroca(f));
  d.Post();
}

void TImportacaoPlanoTrocaMGR::ParticipanteDaLinha() {
  const std::string wDoc = Trim(GetCampo(7));
  if (wDoc.empty()) return;
  const std::string wIE = Trim(GetCampo(8));
  const std::string wDigitos = DigitosCPFCNPJ(wDoc);
  if (wDigitos.empty()) {
    Informa(Prefixo() + ", CNPJ/CPF: " + wDoc + " - CNPJ/CPF inválido!");
    FRecusada = true;
    return;
  }
  int wCodTer = 0;
  if (TiraTodosSinais(wIE).empty()) {
    if (auto i = FCacheCNPJ.find(wDigitos); i != FCacheCNPJ.end()) {
      wCodTer = i->second;
    } else {
      // MIN(code + 0) over the digits' index: FIRST 1 ... ORDER BY the code walks the primary key.
      TTextoSQL w("SELECT MIN(T.BDCODTER + 0) FROM TTERCEIRO T WHERE ");
      w << CondicaoDigitosCPFCNPJ("T.BDCGCTER", wDigitos) << " AND COALESCE(T.BDINATIVO, 'FALSE') <> 'TRUE'";
      const auto r = Conexao().ConsultaSQL(w.Texto());
      wCodTer = r.empty() || r.front()[0].IsNull() ? 0 : static_cast<int>(r.front()[0].AsInt64Def());
      FCacheCNPJ[wDigitos] = wCodTer;
    }
    if (wCodTer < 1) {
      Informa(Prefixo() + ", CNPJ/CPF: " + wDoc + " - Participante não encontrado ou inativo!");
      FRecusada = true;
      return;
    }
  } else {
    TTextoSQL w("SELECT MIN(T.BDCODTER + 0) FROM TTERCEIRO T WHERE ");
    w << CondicaoDigitosCPFCNPJ("T.BDCGCTER", wDigitos) << " AND (";
    w << CondicaoDigitosCPFCNPJ("T.BDIETER", TiraTodosSinais(wIE))
      << " OR T.BDIETER = 'ISENTO') AND COALESCE(T.BDINATIVO, 'FALSE') = 'FALSE'";
    const auto r = Conexao().ConsultaSQL(w.Texto());
    if (r.empty() || r.front()[0].IsNull()) {
      Informa(Prefixo() + ", CNPJ/CPF: " + wDoc + ", IE: " + wIE + " - Participante não encontrado ou inativo!");
      FRecusada = true;
      return;
    }
    wCodTer = static_cast<int>(r.front()[0].AsInt64Def());
  }
  FAcoesPlanoTrocaDAO->SetCODTER(wCodTer);
  FTERF11DAO->Append();
  FTERF11DAO->SetCODPLATROCA(FCodPlano);
  FTERF11DAO->SetCHAVE(FChaveAtual);
  FTERF11DAO->FieldByName("BDCODTER").SetAsInteger(wCodTer);
  FTERF11DAO->Post();
}

int TImportacaoPlanoTrocaMGR::ProcuraCST(int prImposto, const std::string& prTexto, std::string& prMostrado) const {
  std::string wChave;
  if (prImposto == icIPI) {
    prMostrado = Trim(prTexto);
    wChave = std::to_string(Inteiro(prMostrado, "CST de IPI"));
  } else {
    wChave = PadLeft(SoNumeros(prTexto), prImposto == icICMS ? 3 : 2, '0');
    prMostrado = wChave;
  }
  auto i = FLookups->CST[prImposto].find(wChave);
  return i == FLookups->CST[prImposto].end() ? -1 : i->second;
}

void TImportacaoPlanoTrocaMGR::CSTFiltro(int prCampo) {
  struct TCampoCST {
    int Imposto;
    const char* Coluna;
    const char* Rotulo;
  };
  static const TCampoCST cCampos[] = {
      {icICMS, "BDCODCSTICMSENTFIL", ", CST ICMS entrada: "}, {icIPI, "BDCODCSTIPIENTFIL", ", CST IPI entrada: "},
      {icPIS, "BDCODCSTPISENTFIL", ", CST PIS entrada: "},    {icCOF, "BDCODCSTCOFENTFIL", ", CST Cofins entrada: "},
      {icICMS, "BDCODCSTICMSSAIFIL", ", CST ICMS saída: "},   {icIPI, "BDCODCSTIPISAIFIL", ", CST IPI saída: "},
      {icPIS, "BDCODCSTPISSAIFIL", ", CST PIS saída: "},      {icCOF, "BDCODCSTCOFSAIFIL", ", CST Cofins saída: "}};
  const TCampoCST& c = cCampos[prCampo - 14];
  const std::string wTexto = GetCampo(prCampo);
  if (SoNumeros(wTexto).empty()) return;
  std::string wMostrado;
  const int wCodigo = ProcuraCST(c.Imposto, wTexto, wMostrado);
  if (wCodigo < 0) {
    Informa(Prefixo() + c.Rotulo + wMostrado + cSufixoCST[c.Imposto]);
    FRecusada = true;
    return;
  }
  FAcoesPlanoTrocaDAO->FieldByName(c.Coluna).SetAsInteger(wCodigo);
}

void TImportacaoPlanoTrocaMGR::GravaComboBox() {
  for (const auto& c : ColunasComboBox())
    if (TField* f = FAcoesPlanoTrocaDAO->FindField(c)) f->SetAsInteger(0);
}

void TImportacaoPlanoTrocaMGR::LeAcao() {
  TAcao a;
  a.Campo1 = GetCampo(1);
  a.Campo2 = GetCampo(2);
  a.Campo3 = GetCampo(3);
  a.Valor = GetCampo(4);
  a.Valor2 = GetCampo(5);
  if (!FTemLinha) {
    Informa(Prefixo() + ", Imposto : " + a.Campo1 + ", Campo : " + a.Campo2 +
            " - Ação sem linha de filtros (FILTRCKVT) anterior, não importada! Linha: " + std::to_string(FLinhaAtual) +
            ".");
    return;
  }
  static const std::pair<const char*, const char*> cCampos[] = {
      {"BASE", "BC"},         {"OPCAOBASE", "BC"},           {"NAT_CRED", "NATCRE"},   {"OPCAONATCRED", "NATCRE"},
      {"NAT_REC", "NATREC"},  {"OPCAONATRECEITA", "NATREC"}, {"LANCAR_EM", "LANCAREM"}, {"LANCEM", "LANCAREM"},
      {"COD_REC", "CODREC"},  {"OPCAOCODRECEITA", "CODREC"}, {"OPCAOCFOP", "CODNAT"},   {"OPCAOSERIE", "SERIE"},
      {"OPCAOINDFRETE", "ORDEMFRETE"}, {"OPCAONATFRETE", "CODNATF"}, {"OPCAOCST", "CST"}, {"OPCAOALIQUOTA", "ALIQ"},
      {"OPCAONATRENDIMENTO", "CODNATREND"}};
  a.TokenCampo = a.Campo2;
  for (const auto& [de, para] : cCampos)
    if (a.Campo2 == de) a.TokenCampo = para;
  if ((a.Campo2 == "P_RED" || a.Campo2 == "PERCREDUCAO") &&
      (a.Campo1 == "ICMS" || a.Campo1 == "PIS" || a.Campo1 == "COFINS"))
    a.TokenCampo = "ALIQREDBC";

  static const std::tuple<const char*, const char*, int> cImpostos[] = {
      {"ICMS", "ICMS", 1},          {"ICMS_ST", "ICMSST", 2},         {"IPI", "IPI", 3},
      {"PIS", "PIS", 4},            {"COFINS", "COFINS", 5},          {"RET_PIS", "RETPIS", 7},
      {"RET_COFINS", "RETCOFINS", 8}, {"RET_CSLL", "RETCSLL", 9},     {"RET_IR", "RETIRRF", 10},
      {"RET_INSS", "RETINSS", 11},  {"LANCAMENTO", "LANC", 0}};
  a.Token = a.Campo1;
  for (const auto& [de, token, codigo] : cImpostos)
    if (a.Campo1 == de) {
      a.Token = token;
      a.CodImposto = codigo;
    }
  if (a.TokenCampo == "CODNATREND") {
    if (a.Campo1 == "CSLL") a.CodImposto = 9;
    if (a.Campo1 == "IRRF") a.CodImposto = 10;
    if (a.Token.rfind("RET", 0) == 0) a.Token.erase(0, 3);
  }
  a.TokenCurto = a.Token;
  if (a.Campo1 == "COFINS" && (a.TokenCampo == "CST" || a.TokenCampo == "NATCRE" || a.TokenCampo == "NATREC"))
    a.TokenCurto = "COF";
  a.Coluna = "BD" + a.TokenCampo + a.Token + (a.TokenCampo == "ALIQREDBC" ? "" : "ACAO");

  TOKA_BASE_TPLANOACOESTROCAMGR& d = *FAcoesPlanoTrocaDAO;
  if ((a.CodImposto > 0 || a.Campo1 == "LANCAMENTO") && ColunaAcaoPermitida(a.Coluna) && d.FindField(a.Coluna)) {
    a.CodAcao = Inteiro(a.Campo3, "código da ação");
    d.Edit();
    bool wGrava = true;
    const Variant v = ValorAcao(a, wGrava);
    if (v.VarType() == TVarType::Integer && v.AsInteger() <= -1) {
      Informa(Prefixo() + ", Imposto : " + a.Campo1 + ", Campo : " + a.Campo2 + ", Ação: " + a.Campo3 +
              " - Ação inexistente no #SISTEMA#!");
    } else if (wGrava) {
      TField& f = d.FieldByName(a.Coluna);
      if (f.DataType() == ftString)
        f.SetAsString(v.AsString());
      else if (v.VarType() == TVarType::Integer)
        f.SetAsInteger(v.AsInteger());
      else
        f.SetAsFloat(v.AsFloat());
    }
    d.Post();
  } else {
    Informa(Prefixo() + ", Imposto : " + a.Campo1 + ", Campo : " + a.Campo2 + " - Campo inexistente no #SISTEMA#!");
  }
}

Variant TImportacaoPlanoTrocaMGR::ValorAcao(const TAcao& a, bool& prGrava) {
  TOKA_BASE_TPLANOACOESTROCAMGR& d = *FAcoesPlanoTrocaDAO;
  const int A = a.CodAcao;
  const std::string V = Trim(a.Valor);
  auto wMensagem = [&](const std::string& prValor, const std::string& prSufixo) {
    Informa(Prefixo() + ", Imposto : " + a.Campo1 + ", Campo : " + a.Campo2 + ", Ação: " + a.Campo3 +
            ",Valor: " + prValor + prSufixo);
  };
  auto wSet = [&](const std::string& prColuna, const Variant& prValor) {
    if (TField* f = d.FindField(prColuna)) f->SetAsVariant(prValor);
  };
  const std::string& T = a.TokenCampo;
  if (T == "CST" || T == "ALIQ") {
    const int w = Mapeia({{1, 0}, {2, 1}, {3, 3}, {4, 4}, {24, 2}}, A);
    if (A != 4) return w;
    if (T == "ALIQ") {
      if (!V.empty()) wSet("BDALIQ" + a.TokenCurto, Variant(Decimal(V, "alíquota da ação")));
      return w;
    }
    int wImposto = -1;
    if (a.Campo1 == "ICMS") wImposto = icICMS;
    if (a.Campo1 == "IPI") wImposto = icIPI;
    if (a.Campo1 == "PIS") wImposto = icPIS;
    if (a.Campo1 == "COFINS") wImposto = icCOF;
    if (wImposto < 0) return w;
    const std::pair<std::string, const char*> cLados[] = {{a.Valor, "ENTACAO"}, {a.Valor2, "SAIACAO"}};
    for (const auto& [wTexto, wLado] : cLados) {
      if (SoNumeros(wTexto).empty()) continue;
      std::string wMostrado;
      const int c = ProcuraCST(wImposto, wTexto, wMostrado);
      if (c < 0)
        wMensagem(Trim(wTexto), cSufixoCST[wImposto]);
      else
        wSet("BDCODCST" + a.TokenCurto + wLado, Variant(c));
    }
    return w;
  }
  if (T == "BC") {
    const int w = Mapeia({{1, 0}, {3, 1}, {9, 2}}, A);
    if (w >= 0) return w;
    if (!BaseCompostaDoCodigo(A)) return -1;
    BaseComposta(a.CodImposto, A);
    return 3;
  }
  if (T == "VALOR") return Mapeia({{1, 0}, {3, 1}, {21, 2}}, A);
  if (T == "LANCAREM") return Mapeia({{1, 0}, {22, 1}, {23, 2}}, A);
  if (T == "CODREC" || T == "NATCRE" || T == "NATREC") {
    wUltimoCodRec = 0;
    const int w = Mapeia({{1, 0}, {3, 1}, {4, 2}}, A);
    if (A != 4 || V.empty()) return w;
    if (T == "NATCRE") {
      const int n = Inteiro(V, "natureza do crédito");
      if (FLookups->NatBC.count(n))
        wSet("BDCODNATBC" + a.TokenCurto + "ACAO", Variant(n));
      else
        wMensagem(V, " - Natureza do crédito inexistente no #SISTEMA#!");
    } else if (T == "NATREC") {
      const int n = Inteiro(V, "natureza da receita");
      // The exit CST the row was given (its registry code) as the CST text of the registry.
      std::string wCST;
      const int wCodCST = d.FieldByName("BDCODCST" + a.TokenCurto + "SAIACAO").AsInteger();
      const int wImposto = a.TokenCurto == "PIS" ? icPIS : icCOF;
      if (auto i = FLookups->TextoCST[wImposto].find(wCodCST); i != FLookups->TextoCST[wImposto].end())
        wCST = i->second.empty() ? std::string() : PadLeft(i->second, 2, '0');
      const TLookups::TNatRec* wAchou = nullptr;
      for (const auto& r : FLookups->NatRec)
        if (r.NatRec == n && !wCST.empty() && r.CST == wCST) {
          wAchou = &r;
          break;
        }
      if (!wAchou)
        for (const auto& r : FLookups->NatRec)
          if (r.NatRec == n) {
            wAchou = &r;
            break;
          }
      if (wAchou)
        wSet("BDCODNATREC" + a.TokenCurto + "ACAO", Variant(wAchou->Codigo));
      else
        wMensagem(V, " - Natureza de receita inexistente no #SISTEMA#!");
    } else {
      auto i = FLookups->CodRec.find(V);
      if (i != FLookups->CodRec.end()) {
        wSet("BDCODREC" + a.Token, Variant(i->second));
        wUltimoCodRec = i->second;
      } else {
        wMensagem(V, " - Código de receita inexistente no #SISTEMA#!");
      }
    }
    return w;
  }
  if (T == "CODNATREND") {
    const int w = Mapeia({{1, 0}, {3, 1}, {4, 2}}, A);
    if (A != 4) return w;
    if (!V.empty()) {
      const std::string wCodRec = std::to_string(wUltimoCodRec);
      const TLookups::TNatRend* wAchou = nullptr;
      auto wProcura = [&](auto prCondicao) {
        if (wAchou) return;
        for (const auto& r : FLookups->NatRend)
          if (r.Desc == V && prCondicao(r)) {
            wAchou = &r;
            return;
          }
      };
      std::string wSufixo;
      if (a.Token == "IRRF") {
        if (wUltimoCodRec > 0)
          wProcura([&](const auto& r) { return r.DescCodRec == wCodRec && r.Tipo == "IR"; });
        else
          wProcura([&](const auto& r) { return r.Tipo == "IR"; });
        wSufixo =
            " - Código de Natureza de rendimento inexistente ou ou inválida para o código de receita vinculado no "
            "#SISTEMA#!";
      } else {
        if (wUltimoCodRec > 0) {
          wProcura([&](const auto& r) { return r.DescCodRec == wCodRec && r.Tipo == "AGREGADO"; });
          wProcura([&](const auto& r) { return r.DescCodRec == wCodRec; });
        } else {
          wProcura([&](const auto& r) { return r.Tipo == "AGREGADO"; });
          wProcura([&](const auto&) { return true; });
        }
        wSufixo =
            " - Código de Natureza de rendimento inexistente ou inválida para o código de receita vinculado no "
            "#SISTEMA#!";
      }
      if (wAchou)
        wSet("BDCODNATREND" + a.Token, Variant(wAchou->Codigo));
      else
        wMensagem(V, wSufixo);
    }
    wUltimoCodRec = 0;
    return w;
  }
  if (T == "CODNAT") {
    const std::string wDigitos = TiraTodosSinais(V);
    bool wExiste = true;
    if (!wDigitos.empty()) {
      int n = 0;
      wExiste = TryStrToInt(wDigitos, n) && FLookups->Naturezas.count(n) > 0;
      // A CFOP that is not registered is reported and not written.
      if (!wExiste) {
        Informa(Prefixo() + ", CFOP: \"" + V + "\" - Natureza de operação inválida ou inexistente no #SISTEMA#!");
        prGrava = false;
      }
    }
    if (A != 4) return -1;
    return Inteiro(wDigitos, "CFOP da ação");
  }
  if (T == "SERIE") return A == 4 ? Variant(Texto(a.Valor, 10, "série da ação")) : Variant(-1);
  if (T == "ORDEMFRETE" || T == "CODNATF") {
    int v = 0;
    if (A != 4 || !TryStrToInt(V, v)) return -1;
    if (T == "ORDEMFRETE") return Mapeia({{0, 5}, {1, 6}, {2, 7}, {9, 8}}, v);
    return Mapeia({{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {9, 7}}, v);
  }
  if (T == "ALIQREDBC") return A == 4 ? Variant(Decimal(V, "percentual de redução")) : Variant(0);
  return -1;
}

void TImportacaoPlanoTrocaMGR::BaseComposta(int prCodImposto, int prCodAcao) {
  const TBaseComposta* b = BaseCompostaDoCodigo(prCodAcao);
  // One tax row, one sum row and one subtraction row per tax of a row: a later base action of the
  // same tax rewrites the flags of the earlier one.
  auto wPosiciona = [&](TDAOFactory& prDAO) {
    for (prDAO.First(); !prDAO.Eof(); prDAO.Next())
      if (prDAO.FieldByName("BDCODTPIMP").AsInteger() == prCodImposto) {
        prDAO.Edit();
        return;
      }
    prDAO.Append();
    prDAO.FieldByName("BDCODPLATROCA").SetAsInteger(FCodPlano);
    prDAO.FieldByName("BDCHAVE").SetAsInteger(FChaveAtual);
    prDAO.FieldByName("BDCODTPIMP").SetAsInteger(prCodImposto);
  };
  wPosiciona(*FTipoTrocaDAO);
  FTipoTrocaDAO->Post();
  wPosiciona(*FSomaBCDAO);
  for (const char* c : cFlagsSoma) FSomaBCDAO->FieldByName(std::string("BDSOMA") + c).SetAsString("FALSE");
  for (const char* c : b->Soma) FSomaBCDAO->FieldByName(std::string("BDSOMA") + c).SetAsString("TRUE");
  FSomaBCDAO->Post();
  wPosiciona(*FSubBCDAO);
  for (const char* c : cFlagsSub) FSubBCDAO->FieldByName(std::string("BDSUB") + c).SetAsString("FALSE");
  for (const char* c : b->Sub) FSubBCDAO->FieldByName(std::string("BDSUB") + c).SetAsString("TRUE");
  FSubBCDAO->Post();
}

// ---- rows already stored ----

std::string TImportacaoPlanoTrocaMGR::Assinatura(TDAOFactory& prLinha, const std::string& prFilhos) const {
  std::string w;
  for (int i = 0; i < prLinha.FieldCount(); ++i) {
    const std::string n = UpperCase(prLinha.NomeCampo(i));
    if (n == "BDCODPLATROCA" || n == "BDCHAVE" || n == "BDCLASSIFICACAO" || n == "BDSESSAO") continue;
    const std::string v = ValorAssinatura(prLinha.Fields(i));
    if (!v.empty()) w += ";" + n + "=" + v;
  }
  return w + prFilhos;
}

std::string TImportacaoPlanoTrocaMGR::AssinaturaFilhosEncenados() {
  std::vector<std::string> w;
  TDAOFactory* cFilhos[] = {FTipoTrocaDAO, FSomaBCDAO, FSubBCDAO, FNCMF11DAO, FTERF11DAO};
  for (int i = 0; i < 5; ++i)
    for (cFilhos[i]->First(); !cFilhos[i]->Eof(); cFilhos[i]->Next())
      w.push_back(AssinaturaFilho(*cFilhos[i], cTabelasFilhas[i]));
  return Junta(std::move(w));
}

void TImportacaoPlanoTrocaMGR::CarregaLinhasExistentes(int prCodPlano) {
  if (FLinhasExistentes.count(prCodPlano)) return;
  std::set<std::string>& wAssinaturas = FLinhasExistentes[prCodPlano];
  TComponent wDono(nullptr);
  std::map<int, std::vector<std::string>> wFilhos;
  for (const char* t : cTabelasFilhas) {
    auto* q = TSQLMGR::CreateMgr(&wDono);
    TTextoSQL w("select * from ");
    w.Identificador(t);
    w << " where BDCODPLATROCA = " << prCodPlano;
    q->CommandText(w.Texto());
    for (q->First(); !q->Eof(); q->Next())
      wFilhos[q->FieldByName("BDCHAVE").AsInteger()].push_back(AssinaturaFilho(*q, t));
  }
  auto* q = TSQLMGR::CreateMgr(&wDono);
  TTextoSQL w("select * from OKA_BASE_TPLANOACOESTROCA where BDCODPLATROCA = ");
  w << prCodPlano;
  q->CommandText(w.Texto());
  for (q->First(); !q->Eof(); q->Next())
    wAssinaturas.insert(Assinatura(*q, Junta(wFilhos[q->FieldByName("BDCHAVE").AsInteger()])));
}

void TImportacaoPlanoTrocaMGR::FinalizaLinha(bool prDescarta) {
  if (!FTemLinha) return;
  FTemLinha = false;
  TOKA_BASE_TPLANOACOESTROCAMGR& d = *FAcoesPlanoTrocaDAO;
  if (!d.SearchKey("BDCODPLATROCA;BDCHAVE", {Variant(FCodPlano), Variant(FChaveAtual)})) return;
  if (prDescarta) {
    ExcluiLinhaEncenada();
    return;
  }
  if (FRecusada) {
    // Without the filter it was given the row would apply to every participant, model, NCM...
    Informa(Prefixo() + " - Linha de filtros não importada: um dos seus filtros não existe no #SISTEMA#!");
    ExcluiLinhaEncenada();
    ++FQtdRecusadas;
    return;
  }
  auto i = FLinhasExistentes.find(FCodPlano);
  if (i != FLinhasExistentes.end() && i->second.count(Assinatura(d, AssinaturaFilhosEncenados()))) {
    ExcluiLinhaEncenada();
    ++FQtdRepetidas;
  }
}

void TImportacaoPlanoTrocaMGR::ExcluiLinhaEncenada() {
  for (TDAOFactory* f :
       std::initializer_list<TDAOFactory*>{FTipoTrocaDAO, FSomaBCDAO, FSubBCDAO, FNCMF11DAO, FTERF11DAO})
    while (f->RecordCount() > 0) {
      f->First();
      f->Delete();
    }
  FAcoesPlanoTrocaDAO->Delete();
}

}  // namespace escrita
