// The supplier product code import: see the header.

#include "import/sped/uImportacaoCadPro_PartMGR.h"

#include <set>
#include <tuple>

#include "import/sped/uCadPro_PartMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoCadPro_PartMGR_ {

const char* const cTelaRevisaoCadPro_Part = "TfrImportacaoSpedTreeView";
const char* const cTituloCadPro_Part = "Produtos por fornecedor";
constexpr size_t cCamposCadPro_Part = 9;

std::string Mascara(const std::string& prTexto) {
  return TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(Trim(prTexto));
}

// The first value of a one-column query as an integer; 0 when there is no row.
int PrimeiroCodigo(const TTextoSQL& prSQL) {
  const Variant v = TConexaoBanco::Atual().ValorSQL(prSQL.Texto());
  return v.IsNull() ? 0 : StrToIntDef(Trim(v.AsString()), 0);
}

}  // namespace uImportacaoCadPro_PartMGR_

using namespace uImportacaoCadPro_PartMGR_;

TImportacaoCadPro_PartMGR::~TImportacaoCadPro_PartMGR() { Libera(); }

TImportacaoCadPro_PartMGR* TImportacaoCadPro_PartMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoCadPro_PartMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoCadPro_PartMGR::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FTCADPRO_PART = nullptr;
  FImportacaoCadPro_Part = nullptr;
  FRCadPro_Part = 0;
  return w;
}

void TImportacaoCadPro_PartMGR::Libera() {
  delete FImportacaoCadPro_Part;
  FImportacaoCadPro_Part = nullptr;
  delete FTCADPRO_PART;
  FTCADPRO_PART = nullptr;
}

void TImportacaoCadPro_PartMGR::CriaDAONodos() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
  Libera();
  FTCADPRO_PART = TCadPro_PartMGR::CreateMgr(nullptr, true, true, true);
  FImportacaoCadPro_Part = new TImportacaoCadPro_Part(nullptr, FTCADPRO_PART);
  FListaDAO.clear();
  FListaSessao.clear();
}

void TImportacaoCadPro_PartMGR::SetListaSessaoDAO() {
  if (FTCADPRO_PART) FListaSessao.push_back(FTCADPRO_PART);
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaSessaoDAO();
}

void TImportacaoCadPro_PartMGR::CheckWriteCadPro_Part(bool prForce) {
  ++FRCadPro_Part;
  if (!prForce && FRCadPro_Part < FTCADPRO_PART->GetPacketRecords()) return;
  FRCadPro_Part = 0;
  FTCADPRO_PART->CommitRetanning();
  FTCADPRO_PART->pLimparDao();
}

void TImportacaoCadPro_PartMGR::Execute() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  CriaDAONodos();
  SetListaSessaoDAO();
  SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel("Extraindo informações, aguarde...");
  TTextoSQL wEmp("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = ");
  wEmp << FCodEmp;
  const std::string wCnpjEmpresa = Mascara(TConexaoBanco::Atual().ValorSQL(wEmp.Texto()).AsString());
  std::set<std::string> wLidas;
  std::set<std::tuple<int, int, std::string>> wChaves;
  bool wDaEmpresa = false, wOutraEmpresa = false;
  const int wTotal = FSLArquivo.GetCount();
  try {
    int n = 0;
    for (FSLArquivo.First(); !FSLArquivo.FEof && !Cancelado(); FSLArquivo.Next()) {
      ++n;
      const std::string wLinha = FSLArquivo.GetStr();
      if (FStatus && wTotal > 0 && n % 100 == 1) FStatus->setPrimaryStatusProgress(static_cast<int>(n * 100LL / wTotal));
      if (Trim(wLinha).empty()) continue;
      const std::vector<std::string> c = SplitCamposLinha(wLinha, '|');
      if (c.size() < cCamposCadPro_Part) {
        FInconsistencias->Add_Informativo("Linha " + IntToStr(n) + ": menos de 8 campos; a linha foi ignorada.",
                                          std::string(cTituloCadPro_Part), true);
        continue;
      }
      // The company is checked before anything of the line is staged.
      if (Mascara(c[2]) != wCnpjEmpresa) {
        wOutraEmpresa = true;
        break;
      }
      wDaEmpresa = true;
      const std::string wCnpjFornecedor = Mascara(c[4]);
      const std::string wItem = "Produto: " + Trim(c[7]) + ", Fornecedor: " + wCnpjFornecedor + " - ";
      auto Informa = [&](const std::string& prMotivo) {
        FInconsistencias->Add_Informativo(wItem + prMotivo, std::string(cTituloCadPro_Part), true);
      };
      if (wLidas.count(wLinha)) {
        Informa("Produto repetido no arquivo.");
        continue;
      }
      TTextoSQL wProd("SELECT FIRST 1 BDCODPROD FROM TCADPRO_VINC WHERE BDCODEMP = ");
      wProd << FCodEmp << " AND BDCODSAIDA = ";
      wProd.Literal(Trim(c[3])) << " AND BDCODPROD SIMILAR TO '[0-9]{1,9}' ORDER BY BDCODPROD";
      TTextoSQL wTer("SELECT FIRST 1 BDCODTER FROM TTERCEIRO WHERE BDCGCTER = ");
      wTer.Literal(wCnpjFornecedor) << " ORDER BY BDCODTER";
      const int wCodProd = PrimeiroCodigo(wProd);
      const int wCodTer = PrimeiroCodigo(wTer);
      if (wCodProd == 0 || wCodTer == 0) {
        Informa(wCodProd == 0 ? "Produto da empresa não cadastrado." : "Fornecedor não cadastrado.");
        continue;
      }
      const std::string wCodEntrada = Trim(c[7]);
      TTextoSQL wExiste("SELECT COUNT(*) FROM TCADPRO_PART WHERE BDCODPROD = ");
      wExiste << wCodProd << " AND BDCODTER = " << wCodTer << " AND BDCODENTRADA = ";
      wExiste.Literal(wCodEntrada);
      if (!wChaves.insert({wCodProd, wCodTer, wCodEntrada}).second) {
        Informa("Produto repetido no arquivo.");
        continue;
      }
      if (TConexaoBanco::Atual().ValorSQL(wExiste.Texto()).AsInteger() > 0) {
        Informa("Vínculo já cadastrado.");
        continue;
      }
      TImportacaoCadPro_Part* r = FImportacaoCadPro_Part;
      r->InicializaVariaveis();
      if (FCodEmp > 0) r->SetCodEmp(FCodEmp);
      r->SetCodProdEmpresa(Trim(c[3]));
      r->SetCnpjFornecedor(wCnpjFornecedor);
      r->SetIEFornecedor(Trim(c[5]));
      r->SetNomeFornecedor(Trim(c[6]));
      r->SetCodProdFornecedor(wCodEntrada);
      r->SetProdDescricao(Trim(c[8]));
      r->SetCodProd(wCodProd);
      r->SetCodTer(wCodTer);
      r->SetRegistro();
      CheckWriteCadPro_Part(false);
      wLidas.insert(wLinha);
    }
    CheckWriteCadPro_Part(true);
  } catch (...) {
    DescartaSessao();
    SetFinalizaBarra();
    throw;
  }
  SetFinalizaBarra();
  if (wOutraEmpresa || !wDaEmpresa) {
    // Nothing of a file of another company stays staged.
    DescartaSessao();
    FImportacaoVazia = true;
    FInconsistencias->Add_Informativo("Arquivo não pertence a empresa selecionada ", std::string(cTituloCadPro_Part), true);
    return;
  }
  ChamaProcessoTreeView();
}

void TImportacaoCadPro_PartMGR::AtualizarDadosTabelasTemporarias() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::AtualizarDadosTabelasTemporarias();
  const int s = FTCADPRO_PART->GetSessaoImp();
  TTextoSQL w1("UPDATE TMP_TCADPRO_PART_TEMP T SET BDCODTER = COALESCE((SELECT FIRST 1 P.BDCODTER FROM TTERCEIRO P "
               "WHERE P.BDCGCTER = T.BDCNPJFORNECEDOR ORDER BY P.BDCODTER), T.BDCODTER) WHERE T.BDSESSAO = ");
  w1 << s;
  TTextoSQL w2("UPDATE TMP_TCADPRO_PART_TEMP T SET BDCODPROD = COALESCE((SELECT FIRST 1 CAST(V.BDCODPROD AS INTEGER) "
               "FROM TCADPRO_VINC V WHERE V.BDCODEMP = T.BDCODEMP AND V.BDCODSAIDA = T.BDCODPRODEMP AND V.BDCODPROD "
               "SIMILAR TO '[0-9]{1,9}' ORDER BY V.BDCODPROD), "
               "T.BDCODPROD) WHERE T.BDSESSAO = ");
  w2 << s;
  const std::string wErro = FTCADPRO_PART->Executa_Script(std::vector<std::string>{w1.Texto(), w2.Texto()});
  if (!wErro.empty()) throw Exception("Não foi possível completar os vínculos de produtos por fornecedor.");
}

void TImportacaoCadPro_PartMGR::ChamaProcessoTreeView() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  AtualizarDadosTabelasTemporarias();
  FImportacaoVazia = false;
  FListaDAO = {FTCADPRO_PART};
  const TObjetoTela Vazio(static_cast<TComponent*>(nullptr));
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      cTelaRevisaoCadPro_Part, GetDonoExecucao() ? GetDonoExecucao() : Owner(), {FTCADPRO_PART},
      {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias), TObjetoTela(static_cast<TComponent*>(this)), Vazio},
      FTCADPRO_PART);
}

}  // namespace escrita
